#pragma once
// The construction screen: a stage drawn cell by cell with the palette's kind, undone and
// redone stroke by stroke, checked as it changes, saved to a custom slot (or to the file
// given on the command line) and tried in battle with the chosen enemies. Its texts come
// from the wording table, in the device's language.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "battlefield/CellKinds.h"
#include "battlefield/MapCheck.h"
#include "editor/EditorDraft.h"
#include "editor/RosterLine.h"
#include "editor/EditorGrid.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
template <class T>
class Fields;
class Text;
class ImageWidget;
}  // namespace eng

namespace editor {

class EditorControl : public eng::Behaviour<EditorControl> {
 public:
  // The palette: the cell kinds in the order of their table.
  static constexpr std::array<char, battlefield::kCellKinds.size()> kKinds = [] {
    std::array<char, battlefield::kCellKinds.size()> out{};
    for (size_t k = 0; k < out.size(); ++k) out[k] = battlefield::kCellKinds[k].ch;
    return out;
  }();
  static constexpr int32_t kRosters = kRosterStages;
  // Held directions move the cursor again after this long, then at this pace.
  static constexpr float kRepeatDelay = 0.35f;
  static constexpr float kRepeatStep = 0.07f;

  // Set with the scene.
  eng::ObjectRef board;
  eng::ComponentRef<eng::Text> heading;
  static constexpr size_t kCheckLines = 5;
  std::array<eng::ComponentRef<eng::Text>, kCheckLines> checkLines;  // what the checks find, a line each
  eng::ComponentRef<eng::Text> statusText;  // what the last action did
  eng::ComponentRef<eng::Text> slotText;
  eng::ComponentRef<eng::Text> rosterText;
  eng::ObjectRef slotChooser;  // its arrows hidden while a file is edited
  std::array<eng::ObjectRef, kKinds.size()> kindButtons;
  std::array<eng::ComponentRef<eng::Text>, kKinds.size()> kindLabels;
  eng::ComponentRef<eng::Text> undoLabel, redoLabel, saveLabel, playLabel, shareLabel, pasteLabel;
  eng::ObjectRef codePanel;                // over the field while the stage's code is shown
  eng::ComponentRef<eng::Text> codeText;
  eng::ObjectRef undoButton, redoButton, playButton;

  static void declareFields(eng::Fields<EditorControl>& f);
  static void declareMessages(eng::Messages<EditorControl>& m);

  void start() override;
  void update() override;

  // The palette and the buttons.
  void SelectKind(int32_t index);
  void Undo();
  void Redo();
  void Save();
  void Play();
  void PrevSlot();
  void NextSlot();
  void PrevRoster();
  void NextRoster();
  void Back();
  // The drawing's stage code (with its enemies): shown over the field and put on the
  // clipboard. A second press, or any change, puts the field back.
  void Share();
  void HideCode();
  // The stage of the code on the clipboard (or of a link holding "map=CODE") in place of the
  // drawing, with its enemies, as one step UNDO takes back; a damaged or foreign code
  // changes nothing and says so.
  void Paste();
  // The code in lines short enough for the panel over the field.
  static std::string codeLines(const std::string& code);

  // The board's pointers: a press starts a stroke at a cell, a move paints the line to the
  // next cell, the release ends the stroke.
  void touchDown(int c, int r);
  void touchMove(int c, int r);
  void touchUp();
  // One cell the cursor's way; false at the field's edge (the focus may go on from there).
  bool moveCursor(int dc, int dr);

  bool codeShown() const;
  const EditorGrid& grid() const { return session_.grid; }
  const EditorSession& session() const { return session_; }
  char kind() const { return kKinds[static_cast<size_t>(session_.kind)]; }
  int cursorC() const { return session_.cursorC; }
  int cursorR() const { return session_.cursorR; }
  bool marked(int c, int r) const { return marks_[static_cast<size_t>(r * EditorGrid::kSize + c)]; }
  const battlefield::MapCheckResult& check() const { return check_; }
  bool editingFile() const { return !session_.file.empty(); }
  // Changes that Save has not written: the drawing, or a custom stage's enemies.
  bool unsaved() const { return grid().dirty() || (!editingFile() && session_.roster != savedRoster_); }
  // The wording entries of what the checks find, each once, in the order found; then the
  // picture's warning when the stage picture cannot keep a kind the drawing uses.
  std::vector<int32_t> findings() const;

 private:
  void openSession();
  void readFromDisk();
  void refresh();
  void say(int32_t words);
  void sayNothing();
  // Whether an action that would drop unsaved work may go on: the first press only warns.
  bool mayDrop(const char* action);
  void changeSlot(int step);
  void paintAtCursor();
  std::string word(int32_t index) const;
  int pictureStage() const;

  EditorSession session_;
  battlefield::MapCheckResult check_;
  std::array<bool, EditorGrid::kSize * EditorGrid::kSize> marks_{};
  int32_t savedRoster_ = 1;
  std::string armed_;        // the action a warning about unsaved work was given for
  bool painting_ = false;    // the paint button is held with the focus on the board
  bool touching_ = false;
  int lastC_ = 0, lastR_ = 0;  // the last cell a finger painted
  float held_ = 0, repeat_ = 0;  // how long a direction has been held, and until its next step
};

}  // namespace editor
