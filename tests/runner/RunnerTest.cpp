#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/runner/InputScript.h"
#include "engine/runner/Runner.h"

namespace fs = std::filesystem;

namespace {

struct Ticker : eng::Behaviour<Ticker> {
  int frames = 0;
  void update() override {
    ++frames;
    if (engine().input().keyDown("G")) object().setName("pressed G at " + std::to_string(frames));
  }
  void dump(nlohmann::json& out) const override { out["frames"] = frames; }
};

fs::path tempDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("brastovel-runner-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

int run(std::vector<std::string> args) {
  eng::GameHooks hooks;
  hooks.name = "test";
  hooks.registerScenes = [](eng::Engine& e) {
    e.registerScene("Start", [](eng::Engine& en) {
      auto& root = en.create("Root");
      en.create("Child", &root).add<Ticker>();
    });
  };
  args.insert(args.begin(), "test");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return eng::runMain(static_cast<int>(argv.size()), argv.data(), hooks);
}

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

TEST(Runner, BadOptionsExitWithTwo) {
  const fs::path dir = tempDir("bad");
  const fs::path script = dir / "bad.txt";
  { std::ofstream(script) << "1 press up\n2 press sideways\n"; }
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--bogus"},
           {"--frames", "many"},
           {"--screen", "1920by1080"},
           {"--platform", "console"},
           {"--seed", "-1"},
           {"--dpi", "0"},
           {"--headless", "--log", "/nonexistent-folder/x.log"},
           {"--scene", "Nowhere", "--headless"},
           {"--headless", "--input", script.string()},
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
  ASSERT_EQ(s->events().size(), 6u);
  EXPECT_EQ(s->events()[3].text, "Canvas/Stage (12)");
  EXPECT_EQ(s->events()[4].text, "Canvas/Size");
  EXPECT_FLOAT_EQ(s->events()[4].x, 10.5f);
  EXPECT_FLOAT_EQ(s->events()[5].y, -0.29f);

  struct Case { const char* text; const char* where; };
  for (const Case& c : {Case{"0 press up\n", "bad.txt:1:"}, Case{"1 press\n", "bad.txt:1:"},
                        Case{"1 press up\nx key G\n", "bad.txt:2:"}, Case{"1 slider Canvas/Size\n", "bad.txt:1:"},
                        Case{"1 joystick 1\n", "bad.txt:1:"}, Case{"1 key\n", "bad.txt:1:"},
                        Case{"# c\n\n1 fly up\n", "bad.txt:3:"}, Case{"1 joystick nan 0\n", "bad.txt:1:"},
                        Case{"1 press up 3\n", "bad.txt:1:"}, Case{"1 release up 0\n", "bad.txt:1:"},
                        Case{"1 press up 2 2\n", "bad.txt:1:"}, Case{"1 press up two\n", "bad.txt:1:"}}) {
    EXPECT_FALSE(eng::InputScript::parse(c.text, "bad.txt", error)) << c.text;
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
  }
}

TEST(InputScript, KeysGoDownForOneFrameAndButtonsStayHeld) {
  std::string error;
  auto s = eng::InputScript::parse("2 key G\n2 press left\n4 release left\n", "k.txt", error);
  ASSERT_TRUE(s);
  eng::Input input;
  s->beforeFrame(2, input);
  EXPECT_TRUE(input.keyDown("G"));
  EXPECT_TRUE(input.held(eng::Button::Left));
  EXPECT_TRUE(input.pressed(eng::Button::Fire));
  s->afterFrame(2, input);
  input.endFrame();
  EXPECT_FALSE(input.keyDown("G"));
  EXPECT_FALSE(input.held(eng::Button::Fire));
  EXPECT_TRUE(input.held(eng::Button::Left));
  s->beforeFrame(4, input);
  EXPECT_FALSE(input.held(eng::Button::Left));
  EXPECT_TRUE(input.released(eng::Button::Left));
}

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
  input.endFrame();
  s->beforeFrame(3, input);
  EXPECT_TRUE(input.released(eng::Button::Up, 1));
  EXPECT_FALSE(input.held(eng::Button::Up));
}

}  // namespace
