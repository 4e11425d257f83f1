// Every scene, in each language: every text it shows is the wording table's, in the player's
// language, apart from numbers and signs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleScreen.h"
#include "editor/EditorDraft.h"
#include "editor/EditorGrid.h"
#include "engine/core/Engine.h"
#include "engine/media/Media.h"
#include "engine/runner/SceneDump.h"
#include "foundations/Wording.h"
#include "scenes/Scenes.h"
#include "support/GameResources.h"
#include "support/TempDir.h"

namespace {

// Letters of any script a word could be written in: Latin and the CJK blocks.
bool isLetter(char32_t c) {
  // Digits, ASCII punctuation and blanks lie outside these ranges, and so do the full-width digits
  // 0xFF10 to 0xFF19, so a text of numbers and signs has no letters.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F) || (c >= 0x2E80 && c <= 0x9FFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF21 && c <= 0xFF5A);
}

std::vector<char32_t> codePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    // Masks off the lead byte's length bits, with 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. E4 B8 AD gives 4, then 0x138, then 0x4E2D, as each further byte adds six
    // bits.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + static_cast<size_t>(k) < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// What is left of a text once every entry of the column is taken out: words there are the
// game's own, outside the table, or another language's.
std::string outsideTheTable(std::string text, WordingColumn column) {
  std::vector<std::string> entries;
  for (int32_t i = 0; i < kWordingCount; ++i)
    if (i != 3 && i != 10) entries.emplace_back(WordingTable::game().text(column, i));  // those two name pictures
  // Longest first, so that an entry inside a longer one doesn't break it up: taking "SCORE" out of
  // "HI-SCORE" first would leave "HI-", whose letters would count as a foreign word.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  // An empty entry is skipped because find gives 0 for it each time and the loop would not end.
  // The blank put in an entry's place keeps its neighbours from joining into a new word.
  for (const std::string& e : entries)
    for (size_t at; !e.empty() && (at = text.find(e)) != std::string::npos;) text.replace(at, e.size(), " ");
  // "STAGE 12" without "STAGE" is down to blanks and "12" and comes back empty, meaning nothing
  // foreign was found. A single letter left over returns the whole remainder.
  for (const char32_t c : codePoints(text))
    if (isLetter(c)) return text;
  return {};
}

struct Language {
  const char* tag;
  WordingColumn column;
};
void PrintTo(const Language& l, std::ostream* os) { *os << l.tag; }
const Language kLanguages[] = {{"en", WordingColumn::English},
                               {"zh-CN", WordingColumn::SimplifiedChinese},
                               {"zh-TW", WordingColumn::TraditionalChinese}};

class WordingWalk : public ::testing::TestWithParam<Language> {
 protected:
  // Every shown text of the scene as it stands, noted with where it was seen.
  void look(eng::Engine& engine, const std::string& where) {
    // The dump is const, and operator[] on a const json needs the key to be there, so "text" is
    // asked for with contains before it is read.
    const nlohmann::json dump = eng::dumpScene(engine);
    for (const auto& o : dump["objects"])
      if (o["shown"] && o.contains("text")) {
        const std::string text = o["text"];
        if (text.empty()) continue;
        // Counted before the check, so that a test can tell a scene with good wording from one
        // that showed nothing.
        ++texts;
        if (outsideTheTable(text, GetParam().column).empty()) continue;
        const std::string path = o["path"];
        // The path is part of the key, so the same wrong text on two widgets gives two failures.
        // ADD_FAILURE doesn't end the test, and the walk goes on.
        if (reported.insert(path + text).second) ADD_FAILURE() << where << ": " << path << " shows \"" << text << "\"";
      }
  }
  static void click(eng::Engine& engine, const std::string& path) {
    engine.input().widgetCommand({eng::Input::WidgetCommand::Kind::Click, path, 0});
    engine.runFrames(2);
  }
  // The engine comes back with the scenes registered but none loaded. It uses the caller's folder,
  // so declare the TempDir before the engine: locals are destroyed in reverse order, and the
  // folder has to outlast it.
  std::unique_ptr<eng::Engine> plainEngine(const TempDir& dir) const {
    eng::Services s = eng::Services::forTests();
    s.resources = gameResources();
    s.system.language = GetParam().tag;
    s.system.dataDir = dir.path();
    auto engine = std::make_unique<eng::Engine>(std::move(s));
    eng::installHeadlessMedia(*engine);
    scenes::registerAll(*engine);
    return engine;
  }

  int texts = 0;
  std::set<std::string> reported;  // each text once, however long it stays
};

TEST_P(WordingWalk, TheMenusShowOnlyTheTablesWords) {
  TempDir dir;
  auto engine = plainEngine(dir);
  ASSERT_TRUE(engine->loadSceneNow("Start"));
  engine->runFrames(2);
  look(*engine, "start screen");
  click(*engine, "Canvas/CanvasStart/Start");
  // Without this, a click that did nothing would have the start screen looked at twice under the
  // name of the stage selection.
  ASSERT_TRUE(engine->findPath("Canvas/CanvasLevel")->activeInHierarchy());
  look(*engine, "stage selection");
  EXPECT_GT(texts, 36) << "the stage numbers and the headings were seen";
}

TEST_P(WordingWalk, TheBattleShowsOnlyTheTablesWordsFromPauseToGameOver) {
  battletest::BattleScreen battle;
  battle.language = GetParam().tag;
  battle.start(1);
  eng::Engine& engine = battle.engine();
  battle.frames(2);
  look(engine, "battle");
  click(engine, "Canvas/Pause");
  ASSERT_TRUE(battle.object("Canvas/Resume").activeInHierarchy());
  look(engine, "pause screen");
  click(engine, "Canvas/Resume/Button");
  // The base falls: the tally counts, then the game-over screen.
  battle.object("Battlefield/Eagle").send("FinishGame");
  eng::Object& gameOver = battle.object("Canvas/GameOverScreen");
  bool tallySeen = false;
  // At most 1800 frames, so a game-over screen that never comes fails the assertion below rather
  // than hanging the run.
  for (int frame = 0; frame < 60 * 30 && !gameOver.activeInHierarchy(); ++frame) {
    battle.frames(1);
    if (battle.object("Canvas/CountTanks").activeInHierarchy()) {
      tallySeen = true;
      if (frame % 15 == 0) look(engine, "tally");
    }
  }
  // Catches a run that goes straight to the game-over screen, where the tally's texts were not
  // looked at.
  EXPECT_TRUE(tallySeen);
  ASSERT_TRUE(gameOver.activeInHierarchy());
  look(engine, "game-over screen");
}

TEST_P(WordingWalk, TheDemoAndTheGalleryShowOnlyTheTablesWords) {
  TempDir dir;
  auto engine = plainEngine(dir);
  for (const char* scene : {"Demo", "Gallery"}) {
    ASSERT_TRUE(engine->loadSceneNow(scene));
    engine->runFrames(3);
    look(*engine, scene);
  }
  EXPECT_GT(texts, 0);
}

TEST_P(WordingWalk, TheConstructionScreenAndTheCustomStagesShowOnlyTheTablesWords) {
  TempDir dir;
  auto engine = plainEngine(dir);
  ASSERT_TRUE(engine->loadSceneNow("Start"));
  engine->runFrames(2);
  click(*engine, "Canvas/CanvasStart/Construction");
  ASSERT_EQ(engine->activeScene(), "Editor");
  look(*engine, "construction screen");

  // A drawing on which every check speaks: ice, and water on a spawn point, on the player's
  // start, across the field and in the base's wall.
  std::array<std::string, 26> rows = editor::EditorGrid().rows();
  rows[3][3] = 'i';
  rows[0][24] = rows[25][8] = rows[23][11] = 'w';
  rows[10] = std::string(26, 'Q');
  for (int r = 22; r < 26; ++r) rows[r][7] = rows[r][10] = 'w';
  editor::EditorSession session;
  session.grid.load(rows);
  session.readFromDisk = false;
  // The draft has to be left before the scene loads, for the new construction screen to open on
  // it. The session is moved from and must not be read after this.
  editor::EditorDraft::leave(*engine, std::move(session));
  ASSERT_TRUE(engine->loadSceneNow("Editor"));
  engine->runFrames(2);
  look(*engine, "construction screen, every check failing");
  click(*engine, "Canvas/CanvasEditor/Frame/Play");
  look(*engine, "construction screen, refusing to play");
  click(*engine, "Canvas/CanvasEditor/Frame/Save");
  look(*engine, "construction screen, saved");
  // Confirm goes down for one frame and up again after the save, so that the drawing no longer
  // matches its file when Back is clicked.
  engine->input().setButton(eng::Button::Confirm, true, eng::InputSource::Script);
  engine->runFrames(1);
  engine->input().setButton(eng::Button::Confirm, false, eng::InputSource::Script);
  click(*engine, "Canvas/CanvasEditor/Back");
  look(*engine, "construction screen, unsaved");
  // Back must not have left the screen, or the look above would have checked another scene's
  // texts.
  ASSERT_EQ(engine->activeScene(), "Editor");

  // The custom stages' page, with the stage that fails its checks and a damaged file.
  std::ofstream(dir.path() / "custom" / "map2.txt", std::ios::binary) << "not a map";
  // The stream above is a temporary, closed at the end of its statement, so the damaged file is
  // written out before the scene loads.
  ASSERT_TRUE(engine->loadSceneNow("Start"));
  engine->runFrames(2);
  click(*engine, "Canvas/CanvasStart/Start");
  click(*engine, "Canvas/CanvasLevel/ToCustom");
  look(*engine, "custom stages");
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, WordingWalk, ::testing::ValuesIn(kLanguages),
                         [](const auto& param) {
                           // GoogleTest takes letters, digits and underscores in these names, so
                           // "zh-CN" becomes "zhCN". The shortened tags must stay distinct.
                           std::string name = param.param.tag;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

}  // namespace
