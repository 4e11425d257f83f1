/*
 * Checks the two steps from a device language to a text: wordingColumnFor turns the language tag
 * into a column, and wording looks up a numbered entry in that column.
 */
#include "foundations/Wording.h"

#include <gtest/gtest.h>

namespace {

// A script part outranks the region: zh-Hans-HK is simplified although zh_HK is traditional, and
// zh-Hant-CN is traditional although zh-CN is simplified. Letter case, a - or _ separator and an
// encoding suffix make no difference. The whole language code counts, so zu isn't taken for zh.
TEST(WordingTest, LanguageTagPicksTheColumn) {
  using enum WordingColumn;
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
  EXPECT_EQ(wording(English, 1), "SELECT STAGE");
  // Entries 3 and 10 hold picture names instead of words to show.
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
    // The indexes just outside the table, -1 and kWordingCount, get an answer in each column too.
    EXPECT_EQ(wording(c, -1), "");
    EXPECT_EQ(wording(c, kWordingCount), "");
  }
}

}  // namespace
