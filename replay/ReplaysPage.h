#pragma once
// The stage selection's page of kept replays: REPLAYS in its top row opens it over the
// stages; it lists the last battle and each stage's best run with its score, a press plays
// one back, and the arrow (or Escape, a phone's back key) goes back to the stages. The page,
// its button and the entries' template are the scene file's (Replays.json); the builder adds
// one entry per kept replay.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Text;
template <class T>
class Fields;
}  // namespace eng

namespace replay {

class ReplaysPage : public eng::Behaviour<ReplaysPage> {
 public:
  static constexpr const char* kFile = "Replays";  // the scene file of the page and of WATCH
  static constexpr size_t kMostEntries = 40;       // the list's cells, both ways up

  eng::ObjectRef level;                // the stage selection, hidden while the page shows
  eng::ObjectRef list;                 // where the entries go
  eng::ComponentRef<eng::Text> note;   // why a file was refused
  eng::ObjectRef openFile;             // in the browser, where the page's file picker lies

  // On the menu's canvas, where the game keeps replays; nothing without them.
  static void build(eng::Engine& engine, eng::Object& canvas);

  static void declareFields(eng::Fields<ReplaysPage>& f);
  static void declareMessages(eng::Messages<ReplaysPage>& m);
  // The entries' words, once the settings record (made with the menu) is there.
  void start() override;
  // Clear of the banner, as the start screen is.
  void update() override;
  void open();
  void close();
  // Plays a replay file's bytes back, or says in the note why not.
  void play(const std::string& path);
  // Why a file is not played, in the log and in the note (in lines a narrow screen holds).
  void tell(const std::string& why);
  void watch(int32_t entry);
  // In the browser: the last battle as a file (a file from the device is played back once
  // chosen: the page's own picker, see browser::armPicker).
  void download();
  void onDestroy() override;

  std::vector<std::filesystem::path> files;  // of the entries, in order

 private:
  struct Caption {
    eng::ComponentRef<eng::Text> text;
    int32_t word;  // -1: none
    std::string after;
  };
  void liftOverBanner();
  std::vector<Caption> captions_;
};

}  // namespace replay
