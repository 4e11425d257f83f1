/*
 * Checks how a device language tag is turned into a column of the wording table, and what the
 * table gives for an entry number in that column. Two tables are involved: the one built into the
 * game, and one parsed at run time from the shipped JSON or from text made up here. Parsing does
 * not stop at a gap but adds a line to the caller's problem list, which the tests then compare or
 * report.
 */
#include "foundations/Wording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The shipped wording file, read as the game reads it.
WordingTable shipped(std::vector<std::string>& problems) {
  // Opened as binary so that the UTF-8 bytes arrive untouched. If the file cannot be opened, parse
  // simply receives an empty text.
  std::ifstream in(std::string(BRASTOVEL_ASSETS_DIR) + "/words/Wording.json", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  return WordingTable::parse(text, problems);
}

TEST(WordingTest, LanguageTagPicksTheColumn) {
  using enum WordingColumn;
  // A script outranks a region: zh-Hans-HK is Simplified and zh-Hant-CN Traditional. Without a
  // script, TW, HK and MO mean Traditional and the other zh tags here Simplified. Letter case, the
  // separator and an encoding suffix do not matter. "zu" guards against matching on the first
  // letter alone.
  const std::pair<const char*, WordingColumn> cases[] = {
      {"zh", SimplifiedChinese},         {"zh-CN", SimplifiedChinese},     {"zh_SG", SimplifiedChinese},
      {"zh-Hans", SimplifiedChinese},    {"zh-Hans-HK", SimplifiedChinese}, {"ZH-cn", SimplifiedChinese},
      {"zh_CN.UTF-8", SimplifiedChinese}, {"zh-MY", SimplifiedChinese},    {"zh-TW", TraditionalChinese},
      {"zh_HK", TraditionalChinese},     {"zh-MO", TraditionalChinese},    {"zh-Hant", TraditionalChinese},
      {"zh-Hant-HK", TraditionalChinese}, {"zh-Hant-CN", TraditionalChinese}, {"zh_TW.UTF-8", TraditionalChinese},
      {"zh_TW:en", TraditionalChinese},  {"en", English},                  {"en-US", English},
      {"ja", English},                   {"ja-JP", English},               {"zu", English},
      {"", English},                     {"C", English},                   {"de_CH.UTF-8", English},
  };
  for (const auto& [tag, column] : cases) EXPECT_EQ(wordingColumnFor(tag), column) << tag;
}

TEST(WordingTest, TableEntries) {
  using enum WordingColumn;
  // As the game has it, built in from the wording file.
  auto wording = [](WordingColumn c, int32_t i) { return WordingTable::game().text(c, i); };
  EXPECT_EQ(wording(English, 1), "SELECT STAGE");
  // Entries 3 and 10 hold picture names rather than words to show, so that lettered pictures
  // follow the language by the same lookup.
  EXPECT_EQ(wording(English, 3), "EnglishTitle");
  EXPECT_EQ(wording(English, 10), "GameOverTextEN");
  EXPECT_EQ(wording(SimplifiedChinese, 4), "开始游戏");
  EXPECT_EQ(wording(SimplifiedChinese, 9), "游戏结束");
  EXPECT_EQ(wording(SimplifiedChinese, 10), "GameOverTextCN");
  EXPECT_EQ(wording(TraditionalChinese, 5), "最高分數");
  EXPECT_EQ(wording(TraditionalChinese, 3), "ChineseTWTitle");
  EXPECT_EQ(wording(TraditionalChinese, 8), "分數");
  // The points label is one and the same character in both Chinese columns.
  EXPECT_EQ(wording(SimplifiedChinese, 7), "分");
  EXPECT_EQ(wording(TraditionalChinese, 7), wording(SimplifiedChinese, 7));
  for (auto c : {English, SimplifiedChinese, TraditionalChinese}) {
    EXPECT_EQ(wording(c, 0), "Brastovel");
    // Numbers just outside the table, -1 below and kWordingCount above, give an empty text in each
    // column.
    EXPECT_EQ(wording(c, -1), "");
    EXPECT_EQ(wording(c, kWordingCount), "");
  }
}

TEST(WordingTest, EveryEntryHasATextInEveryLanguage) {
  std::vector<std::string> problems;
  shipped(problems);
  // One failure per problem, so a single run names all the gaps that parse reports.
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST(WordingTest, AMissingOrEmptyEntryIsNamedWithItsLanguage) {
  // Every entry but two whole; of those, Retry lacks its Traditional text and Menu has an
  // empty English one; one entry the game does not know.
  std::string json = R"({"words": {"Extra": {"en": "X", "zh-Hans": "X", "zh-Hant": "X"})";
  // Going through kWordingKeys keeps the made-up table whole when the game gains an entry; a fixed
  // list would then report extra gaps.
  for (const std::string_view key : kWordingKeys) {
    std::string k(key);
    if (k == "Retry") json += R"(, "Retry": {"en": "RETRY", "zh-Hans": "重试"})";
    else if (k == "Menu") json += R"(, "Menu": {"en": "", "zh-Hans": "菜单", "zh-Hant": "選單"})";
    else json += ", \"" + k + R"(": {"en": "a", "zh-Hans": "b", "zh-Hant": "c"})";
  }
  // Closes the inner "words" object and the outer one.
  json += "}}";
  std::vector<std::string> problems;
  const WordingTable table = WordingTable::parse(json, problems);
  // The order in which problems are found is not part of the contract, so they are sorted first.
  std::sort(problems.begin(), problems.end());
  EXPECT_EQ(problems, (std::vector<std::string>{"entry \"Extra\" is none of the game's",
                                                 "entry \"Menu\" (12) has no en text",
                                                 "entry \"Retry\" (11) has no zh-Hant text"}));
  // A gap costs just the one text: Retry keeps its Simplified wording while the Traditional one
  // reads as empty.
  EXPECT_EQ(table.text(WordingColumn::SimplifiedChinese, Words::Retry), "重试");
  EXPECT_EQ(table.text(WordingColumn::TraditionalChinese, Words::Retry), "");

  // The list is emptied first, so the count below covers this parse alone. The text is valid JSON
  // but an array where an object is expected.
  problems.clear();
  WordingTable::parse("[1, 2]", problems);
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
