/*
 * Exercises the option parser from argument list to stored value, error text and help page. One
 * fixture binds an option or flag to a field of each supported type, turns a list of strings into
 * the argc and argv that parse takes, and leaves the results in its own fields. The tests then
 * look at three things: the outcome (Run, Refused or Help), the fields, and the text from error()
 * or help(). Anything that must not see values from an earlier parse builds its own fixture.
 */
#include "engine/runner/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using eng::CommandLine;

// Every kind of target and check, as the runner and the game declare them.
struct Targets {
  std::string scene = "Start", platform, input, autoplay, name;
  int stage = 0;
  long long big = 0;
  float scale = 1;
  double delay = 1;
  // Optional targets tell "not given" from a given zero: --frames 0 leaves a held 0, while leaving
  // the option out leaves the optional empty.
  std::optional<long long> frames;
  std::optional<unsigned long long> seed;
  std::optional<float> dpi;
  std::vector<std::string> folders, pair;
  bool headless = false;

  CommandLine line{"game", "A test game."};
  Targets() {
    line.option("--scene", scene, "Scene to open");
    line.option("--stage", stage, "Stage N").check(CommandLine::range(1, 36));
    line.option("--big", big, "A large number");
    line.option("--scale", scale, "A scale");
    line.option("--delay", delay, "Seconds").check(CommandLine::range(0, 3600));
    line.option("--frames", frames, "Stop after N frames");
    line.option("--seed", seed, "Seed");
    line.option("--dpi", dpi, "Density").check(CommandLine::range(1, 100000));
    line.option("--platform", platform, "Platform").check(CommandLine::oneOf({"android", "ios", "desktop"}));
    line.option("--input", input, "Script").check(CommandLine::existingFile());
    line.option("--resources", folders, "Folder (repeatable)").check(CommandLine::existingFolder());
    // A check is a pair: a function that returns an empty string to accept the value or the fault
    // to report, and the hint that help prints in brackets, here "[no spaces]".
    line.option("--name", name, "A name").check({[](const std::string& v) {
      return v.find(' ') == std::string::npos ? std::string() : std::string("holds a space");
    }, "no spaces"});
    // The third argument is what the flag stores when it stands alone. Another value has to be
    // joined with =, so "--autoplay=2" stores "2", but in "--autoplay 1" the 1 is a stray argument
    // and is refused.
    line.flag("--autoplay", autoplay, "all", "Demo player").check(CommandLine::oneOf({"all", "1", "2"}));
    line.flag("--headless", headless, "No window");
    // Each use takes exactly two arguments, and "A B" is how help names them.
    line.option("--pair", pair, "Two texts").values(2, "A B");
  }
  // Puts the program's name in front, as argv[0] is not an option, and hands the rest to the
  // parser. The insert has to come before the pointers are collected: argv holds the c_str() of
  // each string in args, and a later insert could move them.
  CommandLine::Outcome parse(std::vector<std::string> args) {
    args.insert(args.begin(), "game");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return line.parse(static_cast<int>(argv.size()), argv.data());
  }
};

TEST(CommandLine, SetsEveryKindOfTargetInBothForms) {
  // The existence checks look at the real disk, so the file and the folder given here must be
  // there when the test runs.
  const std::string here = std::filesystem::current_path().string();
  const std::string file = std::filesystem::path(BRASTOVEL_SOURCE_DIR) / "CMakeLists.txt";
  Targets t;
  // Many values sit on an edge: 36 and 1e5 are the upper ends of their ranges, 0 is the lower end
  // for --delay, and the seed is the largest 64-bit unsigned number. A leading dash does not stop
  // "-1099511627776" or "-b" from being values. --headless comes twice on purpose: a repeated flag
  // is accepted, unlike a repeated --stage.
  ASSERT_EQ(t.parse({"--scene", "Main", "--stage=36", "--big", "-1099511627776", "--scale=0.5", "--delay", "0",
                     "--frames", "0", "--seed=18446744073709551615", "--dpi", "1e5", "--platform=ios",
                     "--input", file, "--resources", here, "--resources=" + here, "--name=a=b", "--headless",
                     "--autoplay", "--headless", "--pair", "a", "-b"}),
            CommandLine::Outcome::Run)
      << t.line.error();
  EXPECT_EQ(t.scene, "Main");
  EXPECT_EQ(t.stage, 36);
  EXPECT_EQ(t.big, -1099511627776LL);
  EXPECT_FLOAT_EQ(t.scale, 0.5f);
  EXPECT_EQ(t.delay, 0);
  // An empty optional never equals 0, so this also proves that the option was stored.
  EXPECT_EQ(t.frames, 0);
  EXPECT_EQ(t.seed, 18446744073709551615ULL);
  EXPECT_FLOAT_EQ(*t.dpi, 1e5f);
  EXPECT_EQ(t.platform, "ios");
  EXPECT_EQ(t.input, file);
  // A repeatable option appends one entry per use, in order, whether its value follows a space or
  // an =.
  EXPECT_EQ(t.folders, (std::vector<std::string>{here, here}));
  EXPECT_EQ(t.name, "a=b") << "only the first = splits";
  EXPECT_TRUE(t.headless);
  EXPECT_EQ(t.pair, (std::vector<std::string>{"a", "-b"}));
  EXPECT_EQ(t.autoplay, "all") << "the flag alone";
  EXPECT_TRUE(t.line.given("--seed"));
  EXPECT_FALSE(Targets().line.given("--seed"));

  Targets alone;
  ASSERT_EQ(alone.parse({"--autoplay=2"}), CommandLine::Outcome::Run) << alone.line.error();
  EXPECT_EQ(alone.autoplay, "2");
  EXPECT_EQ(alone.scene, "Start") << "what is not given keeps its default";
  EXPECT_FALSE(alone.frames);
  EXPECT_FALSE(alone.seed);
}

// Each row is parsed by itself and must be refused with an error that contains the given text.
TEST(CommandLine, RefusesABadCommandLineNamingTheOptionAndTheFault) {
  struct Case {
    std::vector<std::string> args;
    std::string says;  // in the error: the option and what is wrong
  };
  // How an overflow is reported depends on the target: 99999999999 does not fit the int behind
  // --stage and is "not a whole number", while 2 to the 64th for --seed is "too large". The row
  // with two --resources passes on its first folder and fails on its second, so every use is
  // checked. "/" fails for --input because a folder is not a file.
  for (const Case& c : std::vector<Case>{
           {{"--bogus"}, "unknown option --bogus"},
           {{"--bogus=3"}, "unknown option --bogus"},
           {{"stray"}, "\"stray\" is not expected"},
           {{"-x"}, "\"-x\" is not expected"},
           {{"--headless", "extra"}, "\"extra\" is not expected"},
           {{"--autoplay", "1"}, "\"1\" is not expected"},  // its value only with =
           {{"--scene"}, "--scene: needs a value"},
           {{"--scene", "--headless"}, "--scene: needs a value"},
           {{"--headless=yes"}, "--headless: takes no value"},
           {{"--stage", "two"}, "--stage: \"two\" is not a whole number"},
           {{"--stage", "3x"}, "--stage: \"3x\" is not a whole number"},
           {{"--stage", ""}, "--stage: \"\" is not a whole number"},
           {{"--stage", "99999999999"}, "--stage: \"99999999999\" is not a whole number"},
           {{"--frames", "many"}, "--frames: \"many\" is not a whole number"},
           {{"--big", "99999999999999999999"}, "--big: \"99999999999999999999\" is not a whole number"},
           {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number from 0"},
           {{"--seed", "18446744073709551616"}, "--seed: \"18446744073709551616\" is too large"},
           {{"--scale", "half"}, "--scale: \"half\" is not a number"},
           {{"--scale", "nan"}, "--scale: \"nan\" is not a number"},
           {{"--stage", "0"}, "--stage: 0 is not in 1 to 36"},
           {{"--stage=37"}, "--stage: 37 is not in 1 to 36"},
           {{"--dpi", "0"}, "--dpi: 0 is not in 1 to 100000"},
           {{"--delay", "-0.5"}, "--delay: -0.5 is not in 0 to 3600"},
           {{"--platform", "console"}, "--platform: \"console\" is not one of android, ios, desktop"},
           {{"--autoplay=3"}, "--autoplay: \"3\" is not one of all, 1, 2"},
           {{"--input", "/nonexistent/in.txt"}, "--input: no file \"/nonexistent/in.txt\""},
           {{"--input", "/"}, "--input: no file \"/\""},
           {{"--resources", "/", "--resources", "/nonexistent"}, "--resources: no folder \"/nonexistent\""},
           {{"--name", "a b"}, "--name: holds a space"},
           {{"--stage", "1", "--stage", "2"}, "--stage: given more than once"},
           {{"--pair", "a"}, "--pair: needs 2 values"},
           {{"--pair", "a", "--headless"}, "--pair: needs 2 values"},
           {{"--pair=a"}, "--pair: needs 2 values"},
           {{"--pair", "a", "b", "--pair", "c", "d"}, "--pair: given more than once"},
       }) {
    // A new fixture for each row, so that no value or "given" mark is carried over from the row
    // before.
    Targets t;
    std::string args;
    for (const auto& a : c.args) args += a + " ";
    EXPECT_EQ(t.parse(c.args), CommandLine::Outcome::Refused) << args;
    EXPECT_NE(t.line.error().find(c.says), std::string::npos) << args << "-> " << t.line.error();
  }
}

TEST(CommandLine, HelpListsEveryOptionAndARequiredOneIsAskedFor) {
  // "--stage 0" is out of range and "--bogus" is unknown, one before and one after the request for
  // help, yet neither turns the outcome into Refused.
  for (const char* asked : {"--help", "-h"}) {
    Targets t;
    EXPECT_EQ(t.parse({"--stage", "0", asked, "--bogus"}), CommandLine::Outcome::Help) << "help wins, wherever asked";
  }
  Targets t;
  const std::string help = t.line.help();
  // rfind with position 0 matches only at the very start, so this is a prefix test.
  EXPECT_EQ(help.rfind("A test game.\n", 0), 0u) << help;
  // The two spaces after "--pair A B" and "--headless" are part of the match: they show that
  // nothing more, such as a type name, is printed after the option.
  for (const char* shown : {"--help", "--stage INT", "Stage N [1 to 36]", "--scale NUMBER", "--autoplay[=TEXT]",
                            "[one of android, ios, desktop]", "--resources TEXT ...", "[an existing folder]",
                            "[no spaces]", "--pair A B  ", "--headless  ", "No window"})
    EXPECT_NE(help.find(shown), std::string::npos) << shown << " in\n" << help;

  std::string out;
  CommandLine line("tool", "A tool.");
  line.option("--out", out, "Folder").required();
  const char* none[] = {"tool"};
  // The array holds only the program's name, so the required option is missing and the parse is
  // refused although no argument is wrong.
  EXPECT_EQ(line.parse(1, none), CommandLine::Outcome::Refused);
  EXPECT_EQ(line.error(), "--out: must be given");
  const char* some[] = {"tool", "--out", "x"};
  EXPECT_EQ(line.parse(3, some), CommandLine::Outcome::Run) << "a second parse starts afresh";
  EXPECT_EQ(out, "x");
  EXPECT_NE(line.help().find("(required)"), std::string::npos);
}

}  // namespace
