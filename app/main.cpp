// Brastovel: the game's executable.
#include <filesystem>
#include <string>

#include "autoplay/AutoPlay.h"
#include "battlefield/StageCode.h"
#include "editor/StageFile.h"
#include "engine/core/Engine.h"
#include "engine/runner/CommandLine.h"
#include "engine/runner/Runner.h"
#include "foundations/Settings.h"
#include "replay/GameVersion.h"
#include "replay/Replays.h"
#include "scenes/EditorScene.h"
#include "scenes/RunnerHooks.h"
#include "scenes/Scenes.h"

// The options are parsed into these locals, and the hooks capture them by reference, so they have
// to live until runMain returns. The values are read in beforeStart, which chooses one way in: a
// replay, the editor on a file, the editor on a stage code, or a plain scene.
int main(int argc, char** argv) {
  // Zero stands for "not given" here and for players: both ranges start at 1, so a given value can
  // never be mistaken for it.
  int stage = 0;
  int players = 0;
  std::string autoplay;  // empty: no demo player
  std::string edit;
  std::string mapCode;
  std::string recordFile;
  std::string replayFile;
  eng::GameHooks hooks;
  hooks.name = "brastovel";
  hooks.title = "Brastovel";
  hooks.description = "Brastovel: a tank battle over 26 x 26 cells of brick, steel, bush, ice and water.";
  hooks.resourceFolders = {BRASTOVEL_GENERATED_DIR, BRASTOVEL_ASSETS_DIR};
  hooks.preferenceKeys = Settings::preferenceKeys();
  hooks.registerScenes = scenes::registerAll;
  hooks.addOptions = [&](eng::CommandLine& app) {
    app.option("--stage", stage, "Start a battle at stage N (1 to 36); opens the scene \"Main\"")
        .check(eng::CommandLine::range(1, 36));
    app.option("--players", players, "With --stage: 1 or 2 players on this device (default 1)")
        .check(eng::CommandLine::range(1, 2));
    // A bare --autoplay stores "all"; an empty string therefore means the flag was absent.
    app.flag("--autoplay", autoplay, "all",
             "The demo player drives the tanks in every battle: all of them, or with =1 or =2 that player's")
        .check(eng::CommandLine::oneOf({"all", "1", "2"}));
    app.option("--edit", edit,
               "Open the construction screen \"Editor\" on FILE, a map text (a stage picture if it ends in .png); "
               "SAVE writes it");
    app.option("--map", mapCode,
               "Open the construction screen \"Editor\" on the stage of a stage code (brastovel-convert "
               "--to-code), to play it or save it to a custom slot");
    app.option("--record", recordFile, "Write the replay of the run's battles to FILE");
    app.option("--replay", replayFile,
               "Play the battles of a replay FILE again (its seed and stage, whatever --seed says), then stop");
  };
  RunnerHooks::install(hooks);
  // Every frame's step goes through the replays: rounded and noted, or played back.
  hooks.frameTime = [](eng::Engine& engine, double seconds) { return replay::Replays::of(engine).frameTime(seconds); };
  // Returns an empty string to go ahead, or the message that says why the options cannot be used
  // together. The branches run in order and each one returns, so a later branch can count on the
  // earlier options being absent.
  hooks.beforeStart = [&](eng::Engine& engine, const eng::RunOptions& options) -> std::string {
    // The test verbs exist only for a scripted run.
    RunnerHooks::cheatsOn = !options.input.empty();
    replay::Replays& replays = replay::Replays::of(engine);
    // This branch comes before recordTo and keepIn, so a battle played back is neither written to
    // a file nor kept in the data folder by this run.
    if (!replayFile.empty()) {
      if (stage > 0 || players > 0 || !autoplay.empty() || !edit.empty() || !mapCode.empty() || !recordFile.empty())
        return "--replay plays recorded battles: it does not go with --stage, --players, --autoplay, --edit, --map "
               "or --record";
      if (options.scene != "Start") return "--replay plays battles: it does not go with --scene";
      replay::ReplayRead read = replay::ReplayFile::load(replayFile);
      if (!read.file) return "--replay: " + read.why;
      // A replay holds input and frame steps rather than results, so under different rules the
      // same steps would lead to another battle.
      if (!replay::playsTheSame(read.file->version))
        return "--replay: recorded by version " + read.file->version + " of the game, which plays otherwise than this one (" +
               std::string(replay::kGameVersion) + ")";
      if (read.file->battles.empty()) return "--replay: the replay holds no battle";
      replays.play(std::move(*read.file));
      // Stage and players stay 0 because the replay brings its own; it has to be handed to play
      // before the scene is started.
      scenes::startDirectly(engine, "Main", 0, 0);
      return {};
    }
    // Set up ahead of the editor branches, so --record also goes with --edit and --map.
    if (!recordFile.empty()) replays.recordTo(recordFile);
    // The last battle and each stage's best run stay in the data folder.
    replays.keepIn(engine.system().dataDir / "replays");
    if (!edit.empty()) {
      if (stage > 0) return "--edit opens the construction screen: it does not go with --stage";
      if (options.scene != "Start" && options.scene != "Editor")
        return "--edit goes with the scene \"Editor\", not \"" + options.scene + "\"";
      // A file that is there but is no stage is not opened, so that SAVE cannot overwrite it.
      std::error_code ec;
      // A path with nothing there skips the read and goes on to the editor, which is how --edit
      // starts a new stage. The error_code overload does not throw when the path cannot be
      // examined.
      if (std::filesystem::exists(edit, ec))
        if (const editor::StageFile f = editor::StageFile::read(edit); !f.ok) return "--edit: " + f.why;
      // Made absolute now, so that SAVE writes to the same place whatever the working directory is
      // later.
      openEditorOn(engine, std::filesystem::absolute(edit, ec));
      scenes::startDirectly(engine, "Editor", 0);
      return {};
    }
    if (!mapCode.empty()) {
      if (stage > 0 || !edit.empty()) return "--map opens the construction screen: it does not go with --stage or --edit";
      if (options.scene != "Start" && options.scene != "Editor")
        return "--map goes with the scene \"Editor\", not \"" + options.scene + "\"";
      const battlefield::StageCode::Decoded code = battlefield::StageCode::decode(mapCode);
      if (!code.ok) return "--map: " + code.why;
      openEditorOnStage(engine, code.rows, code.roster);
      scenes::startDirectly(engine, "Editor", 0);
      return {};
    }
    // --stage 5 with the scene still "Start" becomes "Main"; with "Editor" it stays "Editor" and
    // the next check refuses it. Without --stage the scene passes through unchanged.
    const std::string scene = stage > 0 && options.scene == "Start" ? "Main" : options.scene;
    if (stage > 0 && scene != "Main") return "--stage starts a battle: it goes with the scene \"Main\", not \"" + scene + "\"";
    if (players > 0 && stage == 0) return "--players goes with --stage, which starts the battle";
    // std::stoi cannot fail here, as the option's check lets through only "all", "1" and "2".
    // "all" becomes 0, which AutoPlay takes as every tank in play.
    if (!autoplay.empty()) AutoPlay::enable(engine).players = autoplay == "all" ? 0 : std::stoi(autoplay);
    scenes::startDirectly(engine, scene, stage, players);
    return {};
  };
  return eng::runMain(argc, argv, hooks);
}
