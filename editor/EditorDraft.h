#pragma once
// The construction screen's work while it is away: kept across scene changes on an object
// of its own, so that a stage tried in battle comes back with its drawing, history, cursor and
// choices, and so that the command line and the stage selection can open the screen on a
// file or a custom slot. The construction screen takes it when it opens.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "editor/EditorGrid.h"
#include "engine/core/Component.h"

namespace editor {

struct EditorSession {
  EditorGrid grid;
  int slot = 1;                  // the custom slot saved to (1 to 10)
  std::filesystem::path file;    // the file saved to instead of a slot (the command line's)
  int32_t roster = 1;            // the enemies a try brings (stage 1 to 35)
  int32_t savedRoster = 1;       // the one last saved with the slot
  int cursorC = 12, cursorR = 12;
  int kind = 0;                  // index in the palette
  bool readFromDisk = true;      // the grid is still to be read from the slot or the file
};

class EditorDraft : public eng::Behaviour<EditorDraft> {
 public:
  EditorSession session;

  // Leaves a session for the construction screen's next opening (replacing any left before).
  static void leave(eng::Engine& engine, EditorSession session);
  // The session left, if any; its object goes.
  static std::optional<EditorSession> take(eng::Engine& engine);

  static constexpr const char* kObjectName = "EditorDraft";
};

}  // namespace editor
