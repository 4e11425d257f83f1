#pragma once
// The stage selection's page of kept replays: REPLAYS beside the heading opens it over the
// stages; it lists the last battle and each stage's best run with its score, a press plays
// one back, and the arrow (or Escape, a phone's back key) goes back to the stages.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Text;
}

namespace replay {

class ReplaysPage : public eng::Behaviour<ReplaysPage> {
 public:
  // On the stage selection (level), where the game keeps replays; nothing without them.
  static void build(eng::Engine& engine, eng::Object& level, eng::Object& clicks, float width);

  static void declareMessages(eng::Messages<ReplaysPage>& m);
  // The words, once the settings record (made with the menu) is there.
  void start() override;
  void open();
  void close();
  // Plays a replay file's bytes back, or says in the note why not.
  void play(const std::string& path);
  void watch(int32_t entry);
  // In the browser: the last battle as a file (a file from the device is played back once
  // chosen: the page's own picker, see browser::armPicker).
  void download();
  void onDestroy() override;

  std::vector<std::filesystem::path> files;  // of the entries, in order

 private:
  struct Caption {
    eng::ComponentRef<eng::Text> text;
    int32_t word;
    std::string after;
  };
  std::vector<Caption> captions_;
  eng::ObjectRef level_;
  eng::ObjectRef page_;
  eng::ObjectRef openButton_;
  eng::ComponentRef<eng::Text> note_;  // why a file was refused
};

}  // namespace replay
