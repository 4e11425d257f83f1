#pragma once
// The game's one executable: options, platform services, the main loop, and the tools that
// tests rely on (headless runs, input scripts, scene dumps, screenshots).
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/runner/InputScript.h"

namespace eng {

class CommandLine;
class Engine;

struct RunOptions {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<unsigned long long> seed;
  std::string dataDir;
  std::vector<std::string> resources;
  std::string lang;
  std::string screen;  // "WxH"
  std::optional<float> dpi;
  std::string safeArea;  // "L,T,R,B" in pixels
  std::string platform;
  std::string scene = "Start";
  std::string log;
  std::string dumpScene;
  std::string input;
  std::string screenshot;
  std::string trace;
  bool fullscreen = false;
  bool verbose = false;
  double adsDelay = 1;  // seconds a house advert takes to load
  std::string adsFail;  // set: every advert fails to load with this message
};

// What the game adds to the engine's runner.
struct GameHooks {
  std::string name = "game";   // also names the per-user data folder
  std::string title;           // the window's title (default: name)
  std::string description;
  // Resource folders searched after those given with --resources.
  std::vector<std::string> resourceFolders;
  // The keys the game stores as preferences; others in the file are ignored (empty: any).
  std::vector<std::string> preferenceKeys;
  std::function<void(Engine&)> registerScenes;
  // Extra options of the game (e.g. a stage to start on).
  std::function<void(CommandLine&)> addOptions;
  // Runs once the engine exists, before the first scene; returns an error line to stop with
  // exit code 2, or an empty string. May load a scene itself (the runner then loads none).
  std::function<std::string(Engine&, const RunOptions&)> beforeStart;
  // Verbs the game adds to input scripts. The runner carries one out between frames, before
  // the frame its line names, and only where a script is given.
  struct Verb {
    ScriptVerb shape;
    std::function<void(Engine&, const ScriptEvent&)> run;
  };
  std::vector<Verb> scriptVerbs;
  // The game's keys of each --trace line.
  std::function<void(Engine&, nlohmann::ordered_json&)> traceFrame;
  // Called before each frame with its time step (1/60 s headless, the clock's in a window,
  // at most 0.1 s); returns the step the frame runs with. A game may round it, note it down,
  // or put a step it noted before in its place (a replay).
  std::function<double(Engine&, double seconds)> frameTime;
};

int runMain(int argc, char** argv, const GameHooks& hooks);

}  // namespace eng
