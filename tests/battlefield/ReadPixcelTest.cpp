/*
 * The tests check the way from a stage picture to a text map at three levels. First come the pure
 * colour rules, where a colour, a stage and a block position give one cell character. Then whole
 * conversions run inside a headless engine, reading pictures from one temporary folder and writing
 * maps to another, and the report, the log and the files are compared. Last, the command-line tool
 * runs as a separate process and is judged by its exit status and output. Block rows count from
 * the bottom, while the lines of a map file start at the top.
 */
#include "battlefield/ReadPixcel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "BattlefieldTestSupport.h"
#include "battlefield/MapText.h"
#include "engine/core/Engine.h"

namespace fs = std::filesystem;
using battlefieldtest::readLines;
using battlefieldtest::Rgb;
using battlefieldtest::TempDir;
using battlefieldtest::writePicture;

// The colour classes.

struct ColourCase {
  // Also becomes the test's name through the lambda at the end of the table, so it must be unique
  // and hold only letters and digits.
  const char* name;
  double r, g, b;
  int stage;
  char expected;
};
// GoogleTest finds this by argument lookup and prints the name of a failing case instead of the
// raw bytes of the struct.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class ColourClasses : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourClasses, GiveTheirCell) {
  const auto& p = GetParam();
  EXPECT_EQ(ReadPixcel::classify(p.r, p.g, p.b, p.stage), p.expected);
}

// The limits themselves lie outside each class, and a colour that fits no class is water. Black
// needs all channels below 0.1, so a red of 0.0999 is still '.' while 0.1 gives 'w'. White needs
// all channels above 0.9, and the stage then decides between steel and ice. Green and grey are
// boxes around their colour, such as 0.45 to 0.55 in each channel for grey.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourClasses,
    ::testing::Values(
        ColourCase{"Black", 0, 0, 0, 1, '.'},
        ColourCase{"BlackJustInside", 0.0999, 0.0999, 0.0999, 1, '.'},
        ColourCase{"BlackRedAtLimit", 0.1, 0, 0, 1, 'w'},
        ColourCase{"BlackGreenAtLimit", 0, 0.1, 0, 1, 'w'},
        ColourCase{"BlackBlueAtLimit", 0, 0, 0.1, 1, 'w'},
        ColourCase{"WhiteIsSteel", 1, 1, 1, 1, 'Q'},
        ColourCase{"WhiteJustInside", 0.9001, 0.9001, 0.9001, 18, 'Q'},
        ColourCase{"WhiteRedAtLimit", 0.9, 1, 1, 1, 'w'},
        ColourCase{"WhiteGreenAtLimit", 1, 0.9, 1, 1, 'w'},
        ColourCase{"WhiteBlueAtLimit", 1, 1, 0.9, 1, 'w'},
        ColourCase{"WhiteIsIceOn17", 1, 1, 1, 17, 'i'},
        ColourCase{"WhiteIsIceOn24", 1, 1, 1, 24, 'i'},
        ColourCase{"WhiteIsIceOn28", 1, 1, 1, 28, 'i'},
        ColourCase{"WhiteIsIceOn32", 0.95, 0.95, 0.95, 32, 'i'},
        ColourCase{"WhiteIsSteelOn16", 1, 1, 1, 16, 'Q'},
        ColourCase{"WhiteIsSteelOn18", 1, 1, 1, 18, 'Q'},
        ColourCase{"WhiteIsSteelOn33", 1, 1, 1, 33, 'Q'},
        ColourCase{"WhiteIsSteelOn36", 1, 1, 1, 36, 'Q'},
        ColourCase{"Green", 0.6, 0.9, 0, 1, 'b'},
        ColourCase{"GreenLowJustInside", 0.5501, 0.8501, 0.0999, 1, 'b'},
        ColourCase{"GreenHighJustInside", 0.6499, 0.9499, 0, 1, 'b'},
        ColourCase{"GreenRedAtLowLimit", 0.55, 0.9, 0, 1, 'w'},
        ColourCase{"GreenRedAtHighLimit", 0.65, 0.9, 0, 1, 'w'},
        ColourCase{"GreenGreenAtLowLimit", 0.6, 0.85, 0, 1, 'w'},
        ColourCase{"GreenGreenAtHighLimit", 0.6, 0.95, 0, 1, 'w'},
        ColourCase{"GreenBlueAtLimit", 0.6, 0.9, 0.1, 1, 'w'},
        ColourCase{"Grey", 0.5, 0.5, 0.5, 1, 'o'},
        ColourCase{"GreyLowJustInside", 0.4501, 0.4501, 0.4501, 1, 'o'},
        ColourCase{"GreyHighJustInside", 0.5499, 0.5499, 0.5499, 1, 'o'},
        ColourCase{"GreyRedAtHighLimit", 0.55, 0.5, 0.5, 1, 'w'},
        ColourCase{"GreyRedAtLowLimit", 0.45, 0.5, 0.5, 1, 'w'},
        ColourCase{"GreyGreenAtLimit", 0.5, 0.55, 0.5, 1, 'w'},
        ColourCase{"GreyGreenAtLowLimit", 0.5, 0.45, 0.5, 1, 'w'},
        ColourCase{"GreyBlueAtHighLimit", 0.5, 0.5, 0.55, 1, 'w'},
        ColourCase{"GreyBlueAtLimit", 0.5, 0.5, 0.45, 1, 'w'},
        ColourCase{"RedIsWater", 1, 0, 0, 1, 'w'},
        ColourCase{"BlueIsWater", 0, 0.25, 1, 1, 'w'}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(ReadPixcel, BaseCellsAreAlwaysEmpty) {
  const eng::Color bush{0.6f, 0.9f, 0.0f};
  // Columns 12 and 13 of the two bottom rows are kept free for the base, whatever the picture
  // shows there. The checks after the loop step just outside that square to the left, right and
  // top, where the same green is a bush again.
  for (int n : {0, 1})
    for (int i : {12, 13}) EXPECT_EQ(ReadPixcel::cellFor(bush, 1, i, n), '.') << i << "," << n;
  EXPECT_EQ(ReadPixcel::cellFor(bush, 1, 11, 0), 'b');
  EXPECT_EQ(ReadPixcel::cellFor(bush, 1, 14, 1), 'b');
  EXPECT_EQ(ReadPixcel::cellFor(bush, 1, 12, 2), 'b');
}

TEST(ReadPixcel, PaintColoursReadBackAsTheirCells) {
  // The 8-bit colours the stage pictures use, through the same float channels the converter reads.
  for (char cell : std::string("oQbw.i")) {
    const auto rgb = *ReadPixcel::paintColour(cell);
    const eng::Color c{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f};
    // White is steel or ice depending on the stage, so ice is read back on a stage that has it and
    // the rest on one that has not.
    const int stage = cell == 'i' ? 24 : 5;
    // Column 0, row 5 is away from the base cells, which would turn any colour into '.'.
    EXPECT_EQ(ReadPixcel::cellFor(c, stage, 0, 5), cell);
  }
  EXPECT_FALSE(ReadPixcel::paintColour('x'));
}

// Whole conversions in a headless engine.

namespace {

struct Conversion {
  // Shared with the engine, which is gone when convert returns; this pointer keeps the lines
  // readable for the test.
  std::shared_ptr<eng::MemoryLog> log = std::make_shared<eng::MemoryLog>();
  ReadPixcel::Report report;
};

Conversion convert(const fs::path& pictures, const fs::path& dataDir) {
  Conversion out;
  eng::Services services = eng::Services::forTests();
  services.log = out.log;
  // The given folder is the only place searched for pictures, so a picture left out by a test is
  // really missing.
  services.resources = std::make_shared<eng::Resources>(std::vector<fs::path>{pictures});
  services.system.dataDir = dataDir;
  eng::Engine engine(std::move(services));
  // No frame is run: the conversion has to be finished by the time the report is read. The report
  // is copied out because the component dies with the engine.
  out.report = engine.create("Converter").add<ReadPixcel>().report();
  return out;
}

// The name comes from the converter itself, so the tests put pictures exactly where it looks.
fs::path picture(const fs::path& dir, int stage) { return dir / (ReadPixcel::pictureName(stage) + ".png"); }

// The colours sit well inside their classes: 128 / 255 is about 0.502 for grey, and 153 / 255 =
// 0.6 with 230 / 255 of about 0.902 for green.
const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGrey{128, 128, 128}, kGreen{153, 230, 0}, kRed{255, 0, 0};

}  // namespace

TEST(ReadPixcelConversion, ReadsBlocksFromTheBottomAndWritesTheTopRowFirst) {
  TempDir pics, data;
  writePicture(picture(pics.path(), 1), [](int i, int n) {
    if (i == 0 && n == 0) return kGrey;   // bottom left
    if (i == 25 && n == 25) return kWhite;  // top right
    if (i == 12 && n == 0) return kGreen;  // the base's place
    if (n == 12) return kRed;
    return kBlack;
  });
  const Conversion c = convert(pics.path(), data.path());
  EXPECT_TRUE(c.report.error.empty()) << c.report.error;
  const auto lines = readLines(data.path() / "map1.txt");
  ASSERT_EQ(lines.size(), 26u);
  // Line k of the file holds block row 25 - k, so the top right block ends the first line. The
  // green block at column 12 of row 0 falls on the base and leaves no trace in the last line.
  EXPECT_EQ(lines[0], std::string(25, '.') + "Q");
  EXPECT_EQ(lines[13], std::string(26, 'w'));  // block row 12 is the 14th line
  EXPECT_EQ(lines[25], "o" + std::string(25, '.'));

  const auto& log = c.log->lines();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "8");
  EXPECT_TRUE(c.log->contains("25,25:1,1,1"));
  // 128 / 255 as a float: the log shows the channels before they are turned into a cell.
  EXPECT_TRUE(c.log->contains("0,0:0.5019608,0.5019608,0.5019608"));
  EXPECT_EQ(c.log->count("Write Level 1,line "), 26);
  // The bottom row is written last.
  EXPECT_EQ(log.back(), "Write Level 1,line 0");
}

TEST(ReadPixcelConversion, ReadsOnlyTheCentrePixelOfABlock) {
  TempDir pics, data;
  eng::Image img;
  img.width = img.height = 208;
  img.rgba.assign(208 * 208 * 4, 255);  // all white: steel
  // A block is 208 / 26 = 8 pixels wide. Image rows count from the top, so 207 - 4 = 203 is four
  // pixels up from the bottom edge.
  img.setPixel(4, 207 - 4, 0, 0, 0);    // the centre of the bottom-left block, black
  ASSERT_TRUE(img.savePng(picture(pics.path(), 1)));
  convert(pics.path(), data.path());
  const auto lines = readLines(data.path() / "map1.txt");
  ASSERT_EQ(lines.size(), 26u);
  // One black pixel empties its whole block, and the white neighbours to the right and above stay
  // steel.
  EXPECT_EQ(lines[25].substr(0, 2), ".Q");
  EXPECT_EQ(lines[24][0], 'Q');
}

TEST(ReadPixcelConversion, StopsAtTheFirstMissingStage) {
  TempDir pics, data;
  for (int s = 1; s <= 35; ++s) writePicture(picture(pics.path(), s), [](int, int) { return kBlack; });
  const Conversion c = convert(pics.path(), data.path());
  EXPECT_EQ(c.report.written.size(), 35u);
  EXPECT_TRUE(fs::exists(data.path() / "map35.txt"));
  EXPECT_FALSE(fs::exists(data.path() / "map36.txt"));
  // Counting the folder's entries also rules out an empty or stray file for the stage that was not
  // found.
  EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 35);
}

TEST(ReadPixcelConversion, WithoutTheFirstPictureWritesNothing) {
  TempDir pics, data;
  // Stage 2 is there on purpose: a gap ends the search and is not skipped.
  writePicture(picture(pics.path(), 2), [](int, int) { return kBlack; });
  const Conversion c = convert(pics.path(), data.path());
  EXPECT_TRUE(c.report.firstPictureMissing);
  EXPECT_TRUE(c.report.written.empty());
  EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST(ReadPixcelConversion, SecondRunAppendsASecondBlockThatTheReaderIgnores) {
  TempDir pics, data;
  writePicture(picture(pics.path(), 1), [](int i, int n) { return (i + n) % 3 ? kGrey : kGreen; });
  convert(pics.path(), data.path());
  const std::string once = battlefieldtest::readFile(data.path() / "map1.txt");
  convert(pics.path(), data.path());
  const std::string twice = battlefieldtest::readFile(data.path() / "map1.txt");
  // A second run adds its 26 lines behind the first ones. Since the reader stops after 26 lines, a
  // changed picture takes effect only when the old map file is removed before converting.
  EXPECT_EQ(readLines(data.path() / "map1.txt").size(), 52u);
  EXPECT_EQ(twice, once + once);
  EXPECT_EQ(battlefield::MapText::parse(twice).rows, battlefield::MapText::parse(once).rows);
}

TEST(ReadPixcelConversion, AnUnreadablePictureEndsTheConversionWithItsName) {
  TempDir pics, data;
  writePicture(picture(pics.path(), 1), [](int, int) { return kGrey; });
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // conversion starts.
  std::ofstream(picture(pics.path(), 2)) << "not a picture";
  // A good picture after the broken one shows that the conversion ends there and does not go on
  // with the next stage.
  writePicture(picture(pics.path(), 3), [](int, int) { return kGrey; });
  const Conversion c = convert(pics.path(), data.path());
  EXPECT_NE(c.report.error.find("Quarrenfold_Stage2"), std::string::npos) << c.report.error;
  EXPECT_EQ(c.log->count("error: cannot read the picture Quarrenfold_Stage2"), 1);
  EXPECT_EQ(c.report.written.size(), 1u);
  EXPECT_EQ(readLines(data.path() / "map1.txt").size(), 26u);
  EXPECT_FALSE(fs::exists(data.path() / "map2.txt"));
  EXPECT_FALSE(fs::exists(data.path() / "map3.txt"));
}

TEST(ReadPixcelConversion, APictureOfAnotherSizeEndsTheConversionWithItsName) {
  TempDir pics, data;
  writePicture(picture(pics.path(), 1), [](int, int) { return kGrey; });
  eng::Image small;
  small.width = small.height = 104;  // half size: its cells would read as empty
  small.rgba.assign(104 * 104 * 4, 128);
  ASSERT_TRUE(small.savePng(picture(pics.path(), 2)));
  const Conversion c = convert(pics.path(), data.path());
  EXPECT_EQ(c.log->count("error: Quarrenfold_Stage2 is 104 x 104 pixels, not 208 x 208"), 1);
  // Stage 1 was finished before the bad picture was met, and its map stays.
  EXPECT_EQ(c.report.written.size(), 1u);
  EXPECT_FALSE(fs::exists(data.path() / "map2.txt"));
}

TEST(ReadPixcelConversion, AFileThatCannotBeWrittenEndsTheConversion) {
  TempDir pics, data;
  writePicture(picture(pics.path(), 1), [](int, int) { return kGrey; });
  // The converter does not create the folder, so opening the first map file fails.
  const Conversion c = convert(pics.path(), data.path() / "no such folder");
  EXPECT_NE(c.report.error.find("map1.txt"), std::string::npos) << c.report.error;
  EXPECT_TRUE(c.report.written.empty());
  EXPECT_EQ(c.log->count("Write Level 1,line "), 1);  // it stopped at the first line
}

TEST(ReadPixcelConversion, ShippedPicturesGiveTheShippedMaps) {
  TempDir data;
  const Conversion c = convert(battlefieldtest::shippedPictures(), data.path());
  ASSERT_TRUE(c.report.error.empty()) << c.report.error;
  ASSERT_EQ(c.report.written.size(), 36u);
  for (int s = 1; s <= 36; ++s) {
    const auto converted = readLines(data.path() / ("map" + std::to_string(s) + ".txt"));
    auto shipped = readLines(battlefieldtest::shippedMaps() / ("map" + std::to_string(s) + ".txt"));
    // Must come before the resize, which would fill up a file that is too short with empty lines.
    // Cutting to 26 drops any later blocks, which the game's reader ignores as well.
    ASSERT_GE(shipped.size(), 26u) << s;
    shipped.resize(26);
    EXPECT_EQ(converted, shipped) << "stage " << s << ": convert the pictures again (docs/stages.md)";
  }
}

// The command-line tool, when it is built.

namespace {

struct ToolRun {
  // Stays -1 when the command could not be started, and is -1 again when it did not exit normally,
  // so neither can pass for a real exit status.
  int status = -1;
  std::string output;
};

ToolRun run(const std::string& command) {
  ToolRun r;
  // Error output is joined to standard output, because the tests look for error messages in the
  // same string.
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) r.output += buf;
  // Called after reading to the end of the output. The result is a wait status, and the exit code
  // has to be taken out of it.
  const int rc = pclose(p);
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return r;
}

fs::path tool() { return fs::path(BRASTOVEL_BINARY_DIR) / "brastovel-convert"; }

}  // namespace

TEST(ConvertTool, ConvertsAFolderAndSaysWhatItWrote) {
  if (!fs::exists(tool())) GTEST_SKIP() << "brastovel-convert is not built";
  TempDir pics, out;
  for (int s = 1; s <= 2; ++s) writePicture(picture(pics.path(), s), [](int, int) { return kGrey; });
  // This folder does not exist yet; unlike the component, the tool has to make it.
  const fs::path target = out.path() / "maps";
  const ToolRun r = run(tool().string() + " --pictures " + pics.path().string() + " --out " + target.string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("wrote " + (target / "map1.txt").string() + " (26 lines)"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("map2.txt (26 lines)"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("0,0:"), std::string::npos) << "the block log stays quiet without --verbose";
}

TEST(ConvertTool, RefusesFoldersWithoutTheFirstPictureOrWithABrokenOne) {
  if (!fs::exists(tool())) GTEST_SKIP() << "brastovel-convert is not built";
  TempDir pics, out;
  const std::string args = " --pictures " + pics.path().string() + " --out " + out.path().string();
  ToolRun r = run(tool().string() + args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("no picture Quarrenfold_Stage1"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("nothing written"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_empty(out.path()));

  // The same folders are used again, now with a broken first picture, so the run gets past the
  // missing picture check and fails on reading. The check for an empty output folder therefore has
  // to come first.
  std::ofstream(picture(pics.path(), 1)) << "garbage";
  r = run(tool().string() + args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("error: cannot read the picture Quarrenfold_Stage1"), std::string::npos) << r.output;
}
