// The custom stages' files: map text and stage picture written and read back (by the
// converter, too), and damaged or foreign files that are never taken for stages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/ReadPixcel.h"
#include "editor/CustomStages.h"
#include "editor/StageFile.h"
#include "engine/core/Engine.h"
#include "support/TempDir.h"

using editor::CustomStages;
using editor::Rows;
using editor::StageFile;
namespace fs = std::filesystem;

namespace {

// Every kind of cell the custom pictures keep (ice would read back as steel there), on a
// stage that passes the checks.
Rows mixedStage() {
  Rows rows;
  rows.fill(std::string(26, '.'));
  const std::string kinds = "oQbw.";
  // Two columns share a kind and each row moves the pattern on by one: at row 3, column 4 the
  // index is (2 + 3) % 5 = 0, an 'o'. The top three rows stay empty, since (0, 0) is a spawn point
  // and a blocked one fails the checks.
  for (int r = 3; r < 20; ++r)
    for (int c = 3; c < 23; ++c) rows[r][c] = kinds[static_cast<size_t>((c / 2 + r) % 5)];
  for (int c = 0; c < 26; ++c) rows[21][c] = c < 4 || c > 21 ? '.' : 'o';
  // The base's steel wall, open at the bottom, around the two-by-two hole at rows 24 and 25,
  // columns 12 and 13.
  for (int r = 23; r < 26; ++r)
    for (int c = 11; c <= 14; ++c) rows[r][c] = (r >= 24 && (c == 12 || c == 13)) ? '.' : 'Q';
  return rows;
}

// Runs the converter on a folder of pictures, as brastovel-convert does, and reads its maps.
std::vector<Rows> convert(const fs::path& pictures, const fs::path& out) {
  eng::Services s = eng::Services::forTests();
  s.resources = std::make_shared<eng::Resources>(std::vector<fs::path>{pictures});
  s.system.dataDir = out;
  fs::create_directories(out);
  eng::Engine engine(std::move(s));
  engine.registerScene("Convert", [](eng::Engine& e) { e.create("Converter").add<ReadPixcel>(); });
  // No frame is run: the report is read straight after the load, so the converter must have
  // finished by the time this returns.
  engine.loadSceneNow("Convert");
  std::vector<Rows> maps;
  for (const fs::path& file : engine.find("Converter")->get<ReadPixcel>()->report().written) {
    const StageFile f = StageFile::readText(file);
    // ASSERT_TRUE would not compile here, as it returns without a value. A map that fails to read
    // is still added, so the later ones keep their places in the list.
    EXPECT_TRUE(f.ok) << f.why;
    maps.push_back(f.rows);
  }
  return maps;
}

// Binary mode keeps carriage returns and control bytes as given. The stream is a temporary and
// closes at the end of its statement, so the bytes are written out before a test reads them.
void writeBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

TEST(CustomStageFiles, ASavedStageReadsBackFromItsTextAndThroughTheConverterFromItsPicture) {
  TempDir dir;
  const CustomStages store(dir.path());
  Rows second = mixedStage();
  // This cell is 'b' in the mixed stage, (2 + 5) % 5 = 2. Changing it makes the two maps differ,
  // so swapped stages would show.
  second[5][5] = 'w';
  ASSERT_EQ(store.save(1, mixedStage(), 7), "");
  ASSERT_EQ(store.save(2, second, 1), "");

  const CustomStages::Entry e = store.read(1);
  EXPECT_EQ(e.state, CustomStages::State::Ready) << (e.check.problems.empty() ? "" : e.check.problems[0]);
  EXPECT_EQ(e.rows, mixedStage());
  EXPECT_EQ(e.roster, 7);

  // The pictures carry the converter's names and colours: converting the folder gives the maps.
  const std::vector<Rows> converted = convert(store.folder(), dir.path() / "converted");
  ASSERT_EQ(converted.size(), 2u);
  EXPECT_EQ(converted[0], mixedStage());
  EXPECT_EQ(converted[1], second);
  EXPECT_EQ(StageFile::readPicture(store.picturePath(2), 2).rows, second);
}

TEST(CustomStageFiles, SavingAgainReplacesTheFilesWhole) {
  TempDir dir;
  const CustomStages store(dir.path());
  ASSERT_EQ(store.save(4, mixedStage(), 3), "");
  Rows open;
  open.fill(std::string(26, '.'));
  for (int r = 23; r < 26; ++r)
    for (int c = 11; c <= 14; ++c) open[r][c] = (r >= 24 && (c == 12 || c == 13)) ? '.' : 'o';
  ASSERT_EQ(store.save(4, open, 0), "");
  const StageFile f = StageFile::readText(store.textPath(4));
  ASSERT_TRUE(f.ok) << f.why;
  EXPECT_EQ(f.rows, open);
  EXPECT_EQ(f.roster, 0);
  // Compared with the whole expected text and read without line end translation, so a tail left
  // over from the longer life of roster 3 would fail.
  std::ifstream in(store.textPath(4), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), StageFile::text(open, 0));
  // The file reader reports a missing roster as 0; the store's entry is where it becomes 1.
  EXPECT_EQ(store.read(4).roster, 1) << "no roster kept: stage 1's";
  EXPECT_EQ(StageFile::readPicture(store.picturePath(4), 4).rows, open);
}

TEST(CustomStageFiles, TextsOfOtherSourcesReadAsTheGameReadsThem) {
  TempDir dir;
  // Carriage returns are line ends; further lines are ignored, and a roster line counts only
  // right after the map and only for a stage that has a roster.
  std::string crlf;
  for (const std::string& row : mixedStage()) crlf += row + "\r\n";
  writeBytes(dir.path() / "a.txt", crlf + "roster 12\r\nmore\r\n");
  const StageFile a = StageFile::readText(dir.path() / "a.txt");
  ASSERT_TRUE(a.ok) << a.why;
  EXPECT_EQ(a.rows, mixedStage());
  EXPECT_EQ(a.roster, 12);
  // Rosters end at stage 35, so this line is passed over and the roster stays 0.
  writeBytes(dir.path() / "b.txt", StageFile::text(mixedStage()) + "roster 36\n");
  EXPECT_EQ(StageFile::readText(dir.path() / "b.txt").roster, 0);
}

struct Damage {
  const char* name;
  std::function<void(const fs::path& text)> make;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedCustomFiles : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCustomFiles, AreListedAsDamagedWithAReasonAndNeverAsStages) {
  TempDir dir;
  const CustomStages store(dir.path());
  ASSERT_EQ(store.save(2, mixedStage(), 1), "");
  GetParam().make(store.textPath(3));
  const std::vector<CustomStages::Entry> list = store.list();
  ASSERT_EQ(list.size(), 10u);
  // The list is indexed by stage number minus one, so 1 is the saved stage 2 and 2 the damaged
  // stage 3. Stage 1 has no files, which makes it the first free one.
  EXPECT_EQ(list[1].state, CustomStages::State::Ready) << "its neighbour is untouched";
  EXPECT_EQ(list[2].state, CustomStages::State::Damaged);
  EXPECT_FALSE(list[2].why.empty());
  EXPECT_EQ(store.firstFree(), 1);
}

// A row of text takes 27 bytes, 26 cells and a line end. CutShort therefore keeps 26 * 27 / 2 =
// 351 bytes, 13 whole rows: each line is sound and the number of rows is what gives it away.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCustomFiles,
    ::testing::Values(
        Damage{"Empty", [](const fs::path& f) { writeBytes(f, ""); }},
        Damage{"CutShort",
               [](const fs::path& f) { writeBytes(f, StageFile::text(mixedStage()).substr(0, 26 * 27 / 2)); }},
        Damage{"ShortLine",
               [](const fs::path& f) {
                 std::string body = StageFile::text(mixedStage());
                 // Row 4 starts at byte 108; without three of its cells it has 23, while the other
                 // rows stay full.
                 body.erase(27 * 4, 3);
                 writeBytes(f, body);
               }},
        Damage{"ForeignCharacters",
               [](const fs::path& f) {
                 std::string body = StageFile::text(mixedStage());
                 body[27 * 6 + 4] = 'X';
                 writeBytes(f, body);
               }},
        Damage{"BinaryBytes",
               [](const fs::path& f) {
                 std::string body;
                 // As 37 is odd, i * 37 runs through all 256 byte values, zero and line ends among
                 // them, before it repeats.
                 for (int i = 0; i < 2000; ++i) body += static_cast<char>((i * 37) & 0xFF);
                 writeBytes(f, body);
               }},
        Damage{"APictureUnderATextName", [](const fs::path& f) { writeBytes(f, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"); }},
        Damage{"FarTooLarge",
               [](const fs::path& f) {
                 // The text begins with a good map and further lines are ignored, so it is the
                 // size that has to rule it out.
                 writeBytes(f, StageFile::text(mixedStage()) + std::string(StageFile::kMaxTextBytes, '.'));
               }},
        Damage{"AFolder", [](const fs::path& f) { fs::create_directories(f); }}));

// Saving a map that breaks a rule succeeds. Reading it gives the rows back unchanged together with
// the broken rule, so an unfinished map is not lost.
TEST(CustomStageFiles, AStageThatFailsACheckIsKeptButNotReady) {
  TempDir dir;
  const CustomStages store(dir.path());
  Rows rows = mixedStage();
  rows[0][0] = 'Q';  // on the left spawn point
  ASSERT_EQ(store.save(5, rows, 1), "");
  const CustomStages::Entry e = store.read(5);
  EXPECT_EQ(e.state, CustomStages::State::Unplayable);
  EXPECT_EQ(e.rows, rows);
  ASSERT_FALSE(e.check.found.empty());
  EXPECT_EQ(e.check.found[0].rule, battlefield::MapRule::SpotBlocked);
}

TEST(StageFilePictures, ReadWithTheStagesColourRulesAndSayWhatTheyCannotKeep) {
  TempDir dir;
  Rows rows = mixedStage();
  // This cell was steel. With ice in it the map holds both kinds that are white in a picture, so
  // one of them is lost whichever stage it is for.
  rows[4][4] = 'i';
  const fs::path picture = dir.path() / "Quarrenfold_Stage17.png";
  ASSERT_EQ(StageFile::write(picture, rows), "");
  EXPECT_EQ(StageFile::pictureStage(picture), 17);
  EXPECT_EQ(StageFile::pictureStage(dir.path() / "drawing.png"), 0);
  // Stage 17 is an ice stage: white is ice there, so its steel is lost, not its ice.
  EXPECT_EQ(StageFile::lostInPicture(rows, 17), 'Q');
  EXPECT_EQ(StageFile::lostInPicture(rows, 3), 'i');
  // No stage number is passed here, so the rule that white is ice has to come from the 17 in the
  // name.
  const StageFile back = StageFile::read(picture);
  ASSERT_TRUE(back.ok) << back.why;
  EXPECT_EQ(back.rows[4][4], 'i');
  EXPECT_EQ(back.rows[rows.size() - 2][11], 'i') << "the base's steel wall is white, read as ice on stage 17";

  writeBytes(dir.path() / "small.png", "");
  EXPECT_FALSE(StageFile::read(dir.path() / "small.png").ok);
  EXPECT_FALSE(StageFile::read(dir.path() / "none.txt").ok);
}
