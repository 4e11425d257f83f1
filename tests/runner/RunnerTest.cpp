/*
 * Runs a tiny game through the real runner inside the test process, and tests the input-script
 * parser and player by themselves. The game's one scene has a root and a child that counts its
 * updates and reacts to a key, which makes the timing of scripted events readable in dumps and
 * traces. A run passes from command-line options through the hooks to an exit code: 0 for success,
 * 1 for an output that failed during the run, 2 for refused options or scripts. The parser tests
 * feed text straight to InputScript and replay it on a bare Input. The list of what the game verb
 * saw is global and has to be cleared before a run that checks it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/runner/InputScript.h"
#include "engine/runner/Runner.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

// Makes a key press visible from outside: the object's new name records the update in which it
// came, and the sound shows up in that frame's trace.
struct Ticker : eng::Behaviour<Ticker> {
  int frames = 0;
  void update() override {
    // Counted before the key is looked at, so a press in frame 3 gives "pressed G at 3".
    ++frames;
    if (!engine().input().keyDown("G")) return;
    object().setName("pressed G at " + std::to_string(frames));
    // The sound source is optional: an object without one is only renamed.
    if (auto* shot = object().get<eng::SoundSource>()) shot->play();
  }
  // Written into the object's own entry of the scene dump, beside its path and components.
  void dump(nlohmann::json& out) const override { out["frames"] = frames; }
};

// Returns an empty folder. The process id keeps test processes that run at once apart, and
// whatever an earlier process with the same id left is removed first. Nothing deletes the folder
// afterwards.
fs::path tempDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("brastovel-runner-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// What the game verb saw: the frame count when it ran, and its number.
std::vector<std::pair<int64_t, int64_t>> g_boosts;

// Runs the test game with the given options and returns the runner's exit code. The hooks are
// built anew on each call, but g_boosts outlives it.
int run(std::vector<std::string> args) {
  eng::GameHooks hooks;
  hooks.name = "test";
  hooks.registerScenes = [](eng::Engine& e) {
    // The order matters to the tests: the root is objects[0] in a dump and the child, whose path
    // runs through "Root/", is objects[1].
    e.registerScene("Start", [](eng::Engine& en) {
      auto& root = en.create("Root");
      auto& child = en.create("Child", &root);
      child.add<Ticker>();
      child.add<eng::SoundSource>("PlayerShot");
    });
  };
  hooks.resourceFolders = {(fs::path(BRASTOVEL_BINARY_DIR) / "resources").string()};
  // "boost" takes a whole number from 1 to 5. It records the frame count at the call and moves the
  // root, so its effect can be seen in the trace as rootX.
  hooks.scriptVerbs = {{{"boost", eng::ScriptVerb::Argument::Integer, 1, 5},
                        [](eng::Engine& e, const eng::ScriptEvent& ev) {
                          g_boosts.emplace_back(e.time().frame, ev.value);
                          e.findPath("Root")->setPosition({static_cast<float>(ev.value), 0, 0});
                        }}};
  hooks.traceFrame = [](eng::Engine& e, nlohmann::ordered_json& line) { line["rootX"] = e.findPath("Root")->position().x; };
  args.insert(args.begin(), "test");
  // The pointers lead into the strings of args, so the program's name is inserted first and args
  // stays unchanged until runMain returns.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return eng::runMain(static_cast<int>(argv.size()), argv.data(), hooks);
}

// The dump is made at the end of the run: it shows frame 60 and 60 updates, and the child under
// the name it took in frame 3.
TEST(Runner, HeadlessRunWritesTheSceneDump) {
  const fs::path dir = tempDir("dump");
  const fs::path script = dir / "in.txt";
  { std::ofstream(script) << "# fire once\n3 key G\n"; }
  ASSERT_EQ(run({"--headless", "--frames", "60", "--data-dir", (dir / "data").string(), "--input", script.string(),
                 "--dump-scene", (dir / "out.json").string()}),
            0);
  std::ifstream in(dir / "out.json");
  const auto doc = nlohmann::json::parse(in);
  EXPECT_EQ(doc["scene"], "Start");
  EXPECT_EQ(doc["frame"], 60);
  ASSERT_EQ(doc["objects"].size(), 2u);
  const auto& child = doc["objects"][1];
  EXPECT_EQ(child["path"], "Root/pressed G at 3");
  EXPECT_EQ(child["components"][0], "Ticker");
  EXPECT_EQ(child["frames"], 60);
  EXPECT_EQ(child["active"], true);
}

// Each row must end the run with exit code 2, whether an option's value cannot be read, the scene
// is unknown, the log or trace cannot be opened, or the script has a bad line.
TEST(Runner, BadOptionsExitWithTwo) {
  const fs::path dir = tempDir("bad");
  const fs::path script = dir / "bad.txt";
  { std::ofstream(script) << "1 press up\n2 press sideways\n"; }
  // A safe area needs four numbers, none below zero: the rows give three, a negative one, and
  // letters. The script's fault is on its second line, so one good line does not save it.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--bogus"},
           {"--frames", "many"},
           {"--screen", "1920by1080"},
           {"--platform", "console"},
           {"--seed", "-1"},
           {"--dpi", "0"},
           {"--safe-area", "10,20,30"},
           {"--safe-area", "10,-2,0,0"},
           {"--safe-area", "a,b,c,d"},
           {"--headless", "--log", "/nonexistent-folder/x.log"},
           {"--scene", "Nowhere", "--headless"},
           {"--headless", "--input", script.string()},
           {"--headless", "--trace", "/nonexistent-folder/trace.jsonl"},
       })
    EXPECT_EQ(run(args), 2) << args[0];
}

TEST(InputScript, ParsesEveryVerbAndNamesTheBadLine) {
  std::string error;
  auto s = eng::InputScript::parse(
      "1 press up\n2 release up # done\n\n3 key G\n4 click Canvas/Stage (12)\n5 slider Canvas/Size 10.5\n"
      "6 joystick 0.3 -0.29\n",
      "ok.txt", error);
  ASSERT_TRUE(s) << error;
  // Seven lines make six events: the blank line and the trailing comment add none.
  ASSERT_EQ(s->events().size(), 6u);
  EXPECT_EQ(s->events()[3].text, "Canvas/Stage (12)");
  // A slider's last word is its value and the text before it the path, while a click takes the
  // whole rest of the line, spaces and brackets included.
  EXPECT_EQ(s->events()[4].text, "Canvas/Size");
  EXPECT_FLOAT_EQ(s->events()[4].x, 10.5f);
  EXPECT_FLOAT_EQ(s->events()[5].y, -0.29f);

  struct Case { const char* text; const char* where; };
  // Frames count from 1, so frame 0 is refused. The number in the error counts blank and comment
  // lines too: "# c", an empty line and "1 fly up" give 3. "lives" is unknown here because no game
  // verbs are passed in, and a button's player can be only 1 or 2.
  for (const Case& c : {Case{"0 press up\n", "bad.txt:1:"}, Case{"1 press\n", "bad.txt:1:"},
                        Case{"1 press up\nx key G\n", "bad.txt:2:"}, Case{"1 slider Canvas/Size\n", "bad.txt:1:"},
                        Case{"1 joystick 1\n", "bad.txt:1:"}, Case{"1 key\n", "bad.txt:1:"},
                        Case{"# c\n\n1 fly up\n", "bad.txt:3:"}, Case{"1 joystick nan 0\n", "bad.txt:1:"},
                        Case{"1 slider Canvas/Size 1,5\n", "bad.txt:1:"}, Case{"1 screenshot\n", "bad.txt:1:"},
                        Case{"1 dump\n", "bad.txt:1:"}, Case{"1 lives 3\n", "bad.txt:1:"},
                        Case{"1 press up 3\n", "bad.txt:1:"}, Case{"1 release up 0\n", "bad.txt:1:"},
                        Case{"1 press up 2 2\n", "bad.txt:1:"}, Case{"1 press up two\n", "bad.txt:1:"}}) {
    EXPECT_FALSE(eng::InputScript::parse(c.text, "bad.txt", error)) << c.text;
    // The message has to begin with the file name and line, not just contain them.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
  }
}

TEST(InputScript, GameVerbsAreKnownByTheShapeTheGameRegisters) {
  using A = eng::ScriptVerb::Argument;
  // One verb for each shape of argument: none, a whole number within bounds, and a single word.
  const std::vector<eng::ScriptVerb> verbs{{"clear", A::None}, {"lives", A::Integer, 0, 99}, {"give", A::Word}};
  std::string error;
  auto s = eng::InputScript::parse("3 lives 7\n1 clear\n2 give star\n2 screenshot out/a b.png\n2 dump d.json\n",
                                   "ok.txt", error, verbs);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->events().size(), 5u);
  // The script names frame 3 before frames 1 and 2, so at() must find events by frame, not by
  // position. Within a frame they keep the order of the file.
  const auto frame2 = s->at(2);
  ASSERT_EQ(frame2.size(), 3u);
  EXPECT_EQ(frame2[0]->verb, "give");
  EXPECT_EQ(frame2[0]->text, "star");
  EXPECT_EQ(frame2[1]->kind, eng::ScriptEvent::Kind::Screenshot);
  // A screenshot's path is the rest of the line and may hold spaces, unlike a Word argument, for
  // which "two words" is refused below.
  EXPECT_EQ(frame2[1]->text, "out/a b.png");
  EXPECT_EQ(frame2[2]->kind, eng::ScriptEvent::Kind::Dump);
  EXPECT_EQ(s->at(3)[0]->value, 7);
  // The event keeps the line it came from, 1, which is not its frame, 3.
  EXPECT_EQ(s->at(3)[0]->line, 1);

  for (const char* bad : {"1 clear now\n", "1 lives\n", "1 lives 100\n", "1 lives -1\n", "1 lives 2.5\n",
                          "1 give\n", "1 give two words\n"}) {
    EXPECT_FALSE(eng::InputScript::parse(bad, "bad.txt", error, verbs)) << bad;
    EXPECT_EQ(error.rfind("bad.txt:1:", 0), 0u) << bad << " -> " << error;
  }
}

// A scripted screenshot and dump are of their frame; a game verb runs before the frame of its
// line; the trace has one line per frame with the engine's keys and the game's.
TEST(Runner, ScriptedShotsDumpsVerbsAndTheTrace) {
  const fs::path dir = tempDir("script");
  const fs::path script = dir / "in.txt";
  {
    // The boost of frame 4 stands after the lines of frame 5 and must still run first. The key
    // comes at frame 6, after both captures, so it cannot change them.
    std::ofstream(script) << "5 dump " << (dir / "d5.json").string() << "\n5 screenshot " << (dir / "s5.png").string()
                          << "\n4 boost 3\n6 key G\n";
  }
  // Runs of other tests in this process share the list.
  g_boosts.clear();
  ASSERT_EQ(run({"--headless", "--frames", "8", "--data-dir", (dir / "data").string(), "--input", script.string(),
                 "--trace", (dir / "trace.jsonl").string(), "--screenshot", (dir / "s8.png").string()}),
            0);
  EXPECT_EQ(g_boosts, (std::vector<std::pair<int64_t, int64_t>>{{3, 3}}));  // after 3 frames, before the 4th
  std::ifstream in(dir / "d5.json");
  // Five updates: the dump of frame 5 is made after that frame's update, not before it.
  EXPECT_EQ(nlohmann::json::parse(in)["objects"][1]["frames"], 5);
  EXPECT_FALSE(readBytes(dir / "s5.png").empty());
  // Nothing moves on screen after frame 4: the shot of frame 5 is the last frame's.
  EXPECT_EQ(readBytes(dir / "s5.png"), readBytes(dir / "s8.png"));

  std::ifstream trace(dir / "trace.jsonl");
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(trace, line)) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 8u);
  for (const char* key : {"frame", "scene", "time", "timeScale", "rootX", "sounds", "objects", "rssKb", "peakKb", "privateKb"})
    EXPECT_TRUE(lines[0].contains(key)) << key;
  EXPECT_EQ(lines[0]["frame"], 1);
  EXPECT_EQ(lines[7]["frame"], 8);
  // Headless time moves by a fixed step of 1/60 second, so after 8 frames it is 8/60, about 0.133,
  // however long the run really took.
  EXPECT_NEAR(lines[7]["time"].get<double>(), 8.0 / 60, 1e-9);
  // lines[2] is frame 3, before the boost, and lines[3] is frame 4, whose line already has the
  // root at 3.
  EXPECT_EQ(lines[2]["rootX"], 0.0);
  EXPECT_EQ(lines[3]["rootX"], 3.0);
  EXPECT_EQ(lines[0]["objects"], 2);
  EXPECT_GT(lines[0]["rssKb"].get<int64_t>(), 0);
  // Starts at 1 because each line is compared with the one before it. The peak may not fall from
  // frame to frame, nor be below the memory held in the same line.
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_GE(lines[i]["peakKb"].get<int64_t>(), lines[i]["rssKb"].get<int64_t>());
    EXPECT_GE(lines[i]["peakKb"].get<int64_t>(), lines[i - 1]["peakKb"].get<int64_t>());
    // What the process allocated is part of what it held: never more than a later peak.
    EXPECT_GT(lines[i - 1]["privateKb"].get<int64_t>(), 0);
    EXPECT_LE(lines[i - 1]["privateKb"].get<int64_t>(), lines[i]["peakKb"].get<int64_t>());
  }
  // Index 5 is frame 6, when G goes down. The sound belongs to that line alone: a list that was
  // not emptied between frames would repeat it in the next ones.
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i]["sounds"], i == 5 ? nlohmann::json{"PlayerShot"} : nlohmann::json::array()) << "frame " << i + 1;

  // A scripted screenshot that cannot be written fails the run, which goes on to its end.
  { std::ofstream(script) << "2 screenshot /nonexistent-folder/s.png\n"; }
  // Exit code 1, not 2: the script is valid and the failure comes while the game runs. The dump at
  // the end proves that the remaining frames were still played.
  EXPECT_EQ(run({"--headless", "--frames", "3", "--data-dir", (dir / "data").string(), "--input", script.string(),
                 "--dump-scene", (dir / "end.json").string()}),
            1);
  EXPECT_TRUE(fs::exists(dir / "end.json"));
}

TEST(InputScript, KeysGoDownForOneFrameAndButtonsStayHeld) {
  std::string error;
  auto s = eng::InputScript::parse("2 key G\n2 press left\n4 release left\n", "k.txt", error);
  ASSERT_TRUE(s);
  eng::Input input;
  // The caller's order for a frame is beforeFrame, the frame itself, afterFrame, then endFrame.
  s->beforeFrame(2, input);
  EXPECT_TRUE(input.keyDown("G"));
  EXPECT_TRUE(input.held(eng::Button::Left));
  // The script only names key G and the left button: a scripted key also presses Fire for its
  // frame.
  EXPECT_TRUE(input.pressed(eng::Button::Fire));
  s->afterFrame(2, input);
  input.endFrame();
  EXPECT_FALSE(input.keyDown("G"));
  // Fire goes up again with the key after frame 2, while Left, which came from a press line, waits
  // for its own release.
  EXPECT_FALSE(input.held(eng::Button::Fire));
  EXPECT_TRUE(input.held(eng::Button::Left));
  s->beforeFrame(4, input);
  EXPECT_FALSE(input.held(eng::Button::Left));
  EXPECT_TRUE(input.released(eng::Button::Left));
}

// Players count from 1 in the script and seats from 0 in Input, so "press up 2" lands in seat 1.
TEST(InputScript, APlayersNumberPutsTheButtonInThatPlayersSeat) {
  std::string error;
  auto s = eng::InputScript::parse("1 press up 2\n1 press fire 1\n1 press left\n3 release up 2\n", "p.txt", error);
  ASSERT_TRUE(s) << error;
  eng::Input input;
  s->beforeFrame(1, input);
  EXPECT_TRUE(input.held(eng::Button::Up, 1));
  EXPECT_FALSE(input.held(eng::Button::Up, 0));
  EXPECT_TRUE(input.held(eng::Button::Fire, 0));
  EXPECT_TRUE(input.held(eng::Button::Left, 0)) << "no number: the first player's";
  EXPECT_TRUE(input.held(eng::Button::Up)) << "any seat's button is held for a game of one";
  // Ends frame 1 before the release is played, so that frame 3 begins with the button held from
  // before.
  input.endFrame();
  s->beforeFrame(3, input);
  EXPECT_TRUE(input.released(eng::Button::Up, 1));
  // Seat 1 was the only one holding Up, so the question without a seat now answers no as well.
  EXPECT_FALSE(input.held(eng::Button::Up));
}

}  // namespace
