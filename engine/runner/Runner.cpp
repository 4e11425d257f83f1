#include "engine/runner/Runner.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/ads/HouseAdService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/runner/CommandLine.h"
#include "engine/runner/FrameTrace.h"
#include "engine/runner/InputScript.h"
#include "engine/runner/SceneDump.h"

namespace eng {

namespace {

// Both halves have to be used up by stoi: "1920x1080p" is refused because stoi reads 4 characters
// after the x where 5 stand. An empty or overflowing half makes stoi throw, which also means
// false. w and h may already be changed when it returns false.
bool parseSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  try {
    size_t a = 0, b = 0;
    w = std::stoi(s.substr(0, x), &a);
    h = std::stoi(s.substr(x + 1), &b);
    return a == x && b == s.size() - x - 1 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
  } catch (...) {
    return false;
  }
}

// Four whole numbers of pixels from 0, comma-separated: left, top, right, bottom.
bool parseSafeArea(const std::string& s, SafeArea& out) {
  float v[4];
  size_t begin = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t end = i < 3 ? s.find(',', begin) : s.size();
    if (end == std::string::npos) return false;
    const std::string part = s.substr(begin, end - begin);
    if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    v[i] = static_cast<float>(std::stoi(part));
    begin = end + 1;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// Hands back the code it was given, so a caller can report and return, or report and store, in one
// expression.
int fail(const std::string& name, const std::string& line, int code) {
  std::cerr << name << ": " << line << '\n';
  return code;
}

// Asks the systems in turn and stops at the first that takes the screenshot; false when none does.
bool writeScreenshot(Engine& engine, const std::string& file) {
  for (const auto& s : engine.systems())
    if (s->screenshot(file)) return true;
  return false;
}

bool writeSceneDump(Engine& engine, const std::string& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << dumpScene(engine).dump(2) << '\n';
  // A file that did not open shows up here too, since writing to it leaves the stream failed.
  return static_cast<bool>(out);
}

// One run of the game once its options are read: everything its frames need, held together
// so that a page can keep it after runMain returns (the browser then calls each frame).
class Session {
 public:
  Session(RunOptions options, GameHooks hooks) : o(std::move(options)), hooks(std::move(hooks)) {}

  // Everything up to the first frame; an exit code when the run cannot start.
  std::optional<int> start();
  // One frame; false once the run is over.
  bool step();
  // After the last frame: what the options ask to be written, and the exit code.
  int finish();

 private:
  void afterFrame(const ScriptEvent& e);
  void gameVerb(const ScriptEvent& e);

  // Copies, not references: in a browser the frames run after runMain's own variables are gone.
  const RunOptions o;
  const GameHooks hooks;
  Services services;
  std::optional<InputScript> script;
  std::unique_ptr<FrameTrace> trace;
  // Declared after the services, script and trace, so it is destroyed before them.
  std::unique_ptr<Engine> engine;
  // The exit code finish returns. Failures set it and no later success puts it back to 0.
  int code = 0;
  // The number of the frame about to run, from 1 as in the scripts.
  int64_t frame = 1;
  // When the latest frame began; step measures dt from it and pace the time already spent.
  std::chrono::steady_clock::time_point last;
};

std::optional<int> Session::start() {
  auto log = std::make_shared<DesktopLog>(o.verbose, o.log);
  if (!o.log.empty() && !log->fileOpen()) return fail(hooks.name, "--log: cannot write \"" + o.log + "\"", 2);
  services.log = log;
  services.random = std::make_shared<RandomSource>(o.seed ? std::optional<uint64_t>(*o.seed) : std::nullopt);
  SystemInfo& sys = services.system;
  if (!o.screen.empty() && !parseSize(o.screen, sys.screenWidth, sys.screenHeight))
    return fail(hooks.name, "--screen: expected WxH with positive numbers, got \"" + o.screen + "\"", 2);
  if (o.dpi) sys.dpi = *o.dpi;
  if (!o.safeArea.empty() && !parseSafeArea(o.safeArea, sys.safeArea))
    return fail(hooks.name, "--safe-area: expected L,T,R,B in pixels from 0, got \"" + o.safeArea + "\"", 2);
  if (o.platform == "android") sys.platform = Platform::Android;
  else if (o.platform == "ios") sys.platform = Platform::IOS;
  sys.language = o.lang.empty() ? SystemInfo::desktopLanguage() : o.lang;
  sys.dataDir = o.dataDir.empty() ? SystemInfo::desktopDataDir(hooks.name) : std::filesystem::path(o.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(sys.dataDir, ec);
  if (!std::filesystem::is_directory(sys.dataDir))
    return fail(hooks.name, "--data-dir: cannot use \"" + sys.dataDir.string() + "\" as a folder", 2);
  services.preferences = std::make_shared<FilePreferences>(sys.dataDir / "preferences.json", *services.log,
                                                           hooks.preferenceKeys);
  std::vector<std::filesystem::path> search;
  for (const auto& r : o.resources) search.emplace_back(r);
  for (const auto& r : hooks.resourceFolders) search.emplace_back(r);
  services.resources = std::make_shared<Resources>(search, services.log);
  services.ads = std::make_shared<HouseAdService>(HouseAdOptions{o.adsDelay, o.adsFail}, services.log);

  if (!o.input.empty()) {
    std::string error;
    std::vector<ScriptVerb> verbs;
    for (const auto& v : hooks.scriptVerbs) verbs.push_back(v.shape);
    script = InputScript::load(o.input, error, verbs);
    if (!script) return fail(hooks.name, "input script " + error, 2);
  }
  if (!o.trace.empty() && !(trace = FrameTrace::open(o.trace)))
    return fail(hooks.name, "--trace: cannot write \"" + o.trace + "\"", 2);

  engine = std::make_unique<Engine>(services);
  if (hooks.registerScenes) hooks.registerScenes(*engine);
  if (!engine->hasScene(o.scene)) {
    std::string names;
    for (const auto& n : engine->sceneNames()) names += (names.empty() ? "" : ", ") + n;
    return fail(hooks.name, "--scene: no scene \"" + o.scene + "\" (scenes: " + names + ")", 2);
  }

  MediaOptions media;
  media.headless = o.headless;
  media.windowWidth = sys.screenWidth;
  media.windowHeight = sys.screenHeight;
  if (!o.headless && o.screen.empty()) {
    media.windowWidth = 1280;
    media.windowHeight = 720;
  }
  media.fullscreen = o.fullscreen;
  // Headless, nobody looks: only the frames asked for as screenshots are drawn.
  media.drawEveryFrame = !o.headless;
  media.title = hooks.title.empty() ? hooks.name : hooks.title;
  // The display first: without one the game stops before it opens an audio device.
  std::string displayError;
  if (!installDisplay(*engine, media, &displayError)) return fail(hooks.name, displayError, 1);
  installSimulation(*engine, media);

  if (hooks.beforeStart) {
    const std::string err = hooks.beforeStart(*engine, o);
    if (!err.empty()) return fail(hooks.name, err, 2);
  }
  if (engine->activeScene().empty()) engine->loadSceneNow(o.scene);
  last = std::chrono::steady_clock::now();
  return std::nullopt;
}

// What a script asks for after a frame: a failure is reported, the run goes on.
void Session::afterFrame(const ScriptEvent& e) {
  const std::string where = script->fileName() + ":" + std::to_string(e.line) + ": ";
  if (e.kind == ScriptEvent::Kind::Screenshot && !writeScreenshot(*engine, e.text))
    code = fail(hooks.name, where + "cannot write the screenshot to \"" + e.text + "\"", 1);
  if (e.kind == ScriptEvent::Kind::Dump && !writeSceneDump(*engine, e.text))
    code = fail(hooks.name, where + "cannot write the scene dump to \"" + e.text + "\"", 1);
}

// Runs each verb of that name, and does nothing for one without a function.
void Session::gameVerb(const ScriptEvent& e) {
  for (const auto& v : hooks.scriptVerbs)
    if (v.shape.name == e.verb && v.run) v.run(*engine, e);
}

bool Session::step() {
  if (engine->quitRequested() || (o.frames && frame > *o.frames)) return false;
  if (script) {
    script->beforeFrame(frame, engine->input());
    for (const ScriptEvent* e : script->at(frame))
      if (e->kind == ScriptEvent::Kind::Game) gameVerb(*e);
  }
#ifdef __EMSCRIPTEN__
  // The page measures the screen's safe area (its CSS insets, in device pixels) on each resize.
  SafeArea& safe = engine->services().system.safeArea;
  safe.left = static_cast<float>(EM_ASM_DOUBLE({ return Module.safeArea ? Module.safeArea[0] : 0; }));
  safe.top = static_cast<float>(EM_ASM_DOUBLE({ return Module.safeArea ? Module.safeArea[1] : 0; }));
  safe.right = static_cast<float>(EM_ASM_DOUBLE({ return Module.safeArea ? Module.safeArea[2] : 0; }));
  safe.bottom = static_cast<float>(EM_ASM_DOUBLE({ return Module.safeArea ? Module.safeArea[3] : 0; }));
#endif
  // Headless frames each advance exactly 1/60 s; in a window, frames follow the clock.
  const double fixedFrame = 1.0 / 60.0;
  double dt = fixedFrame;
  if (!o.headless) {
    const auto now = std::chrono::steady_clock::now();
    dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (frame == 1 || dt <= 0) dt = fixedFrame;
    if (dt > 0.1) dt = 0.1;  // after a stall, do not jump the battle ahead
  }
  if (hooks.frameTime) {
    dt = hooks.frameTime(*engine, dt);
    if (engine->quitRequested()) return false;  // the game has nothing more to play
  }
  engine->frame(dt);
  if (trace) trace->write(*engine, hooks.traceFrame);
  else if (auto* audio = engine->system<AudioSystem>()) audio->takeStarted();
  if (script) {
    script->afterFrame(frame, engine->input());
    for (const ScriptEvent* e : script->at(frame)) afterFrame(*e);
  }
  ++frame;
  return true;
}

// Each output is tried even if the one before failed, and the code also carries failures from
// script events during the run.
int Session::finish() {
  if (trace && !trace->good()) code = fail(hooks.name, "--trace: cannot write \"" + o.trace + "\"", 1);
  if (!o.dumpScene.empty() && !writeSceneDump(*engine, o.dumpScene))
    code = fail(hooks.name, "cannot write the scene dump to \"" + o.dumpScene + "\"", 1);
  if (!o.screenshot.empty() && !writeScreenshot(*engine, o.screenshot))
    code = fail(hooks.name, "cannot write the screenshot to \"" + o.screenshot + "\"", 1);
  return code;
}

}  // namespace

int runMain(int argc, char** argv, const GameHooks& hooks) {
  RunOptions o;
  CommandLine app(hooks.name, hooks.description);
  app.flag("--headless", o.headless, "No window, no audio device; each frame advances exactly 1/60 s");
  app.option("--frames", o.frames, "Stop after N frames").check(CommandLine::range(0, 1LL << 40));
  app.option("--seed", o.seed, "Seed every random generator from N instead of the clock");
  app.option("--data-dir", o.dataDir, "Folder for the save file and preferences (default: the per-user data folder)");
  app.option("--resources", o.resources, "Search DIR first for resources (repeatable)").check(CommandLine::existingFolder());
  app.option("--lang", o.lang, "System language tag: en, zh, zh-CN, zh-TW, zh-Hant, ja, ...");
  app.option("--screen", o.screen, "Screen size in pixels, WxH (default 1920x1080; the window opens at 1280x720 unless given)");
  app.option("--dpi", o.dpi, "Screen density in dots per inch").check(CommandLine::range(1, 100000));
  app.option("--safe-area", o.safeArea, "Pixels at the left, top, right and bottom edges a notch or bar covers, L,T,R,B");
  app.option("--platform", o.platform, "Platform identity").check(CommandLine::oneOf({"android", "ios", "desktop"}));
  app.option("--scene", o.scene, "Scene to open");
  app.option("--log", o.log, "Also write the log to FILE");
  app.option("--dump-scene", o.dumpScene, "After the last frame, write the scene as JSON to FILE");
  app.option("--input", o.input, "Scripted input from FILE").check(CommandLine::existingFile());
  app.option("--screenshot", o.screenshot, "After the last frame, write it as PNG to FILE");
  app.option("--trace", o.trace, "Write one JSON line per frame to FILE");
  app.flag("--fullscreen", o.fullscreen, "Start in full screen");
  app.flag("--verbose", o.verbose, "Print every log line");
  app.option("--ads-delay", o.adsDelay, "Seconds a house advert takes to load (default 1)").check(CommandLine::range(0, 3600));
  app.option("--ads-fail", o.adsFail, "Every advert fails to load with MESSAGE");
  if (hooks.addOptions) hooks.addOptions(app);
  std::optional<int> stop = app.parseOrStop(argc, argv);
  std::unique_ptr<Session> session;
  if (!stop) {
    session = std::make_unique<Session>(std::move(o), hooks);
    stop = session->start();
  }
  if (stop) {
#ifdef __EMSCRIPTEN__
    // The line printed above (a refused argument or a failed start) is all the player would
    // see of it: the page shows it.
    if (*stop != 0) EM_ASM({ if (Module.onStartFailed) Module.onStartFailed($0); }, *stop);
#endif
    return *stop;
  }
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: it calls one frame per display refresh, after this returns.
  // The session lives as long as the page.
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* s = static_cast<Session*>(arg);
        const double begun = emscripten_get_now();
        if (!s->step()) {
          emscripten_cancel_main_loop();
          s->finish();
        }
        // The game's own time in this frame, for a page that measures it.
        EM_ASM({ if (Module.frameTimes && Module.frameTimes.length < 100000) Module.frameTimes.push($0); },
               emscripten_get_now() - begun);
      },
      session.release(), 0, 0);
  return 0;
#else
  // The renderer paces a window's frames: by the display where presenting waits for it.
  while (session->step()) {
  }
  return session->finish();
#endif
}

}  // namespace eng
