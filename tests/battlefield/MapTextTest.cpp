/*
 * The tests hand MapText::parse a text and check the 26 by 26 cells it gives, along with what it
 * counted or listed as wrong. Short lines, missing rows and unknown characters leave empty cells,
 * and unknownReport and problems turn them into one line of text that carries the map name passed
 * in. Each text is built in memory, so no map file is read.
 */
#include "battlefield/MapText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using battlefield::MapText;

namespace {

std::string line(char fill) { return std::string(26, fill); }

// The end follows the last line too, so the text closes with a line end.
std::string lines(int count, const std::string& each, const char* end = "\n") {
  std::string out;
  for (int i = 0; i < count; ++i) out += each + end;
  return out;
}

}  // namespace

TEST(MapText, CrLfLinesReadLikeLfLines) {
  const std::string row = "o" + std::string(24, '.') + "Q";
  const MapText lf = MapText::parse(lines(26, row));
  const MapText crlf = MapText::parse(lines(26, row, "\r\n"));
  EXPECT_EQ(lf.rows, crlf.rows);
  EXPECT_TRUE(crlf.unknown.empty());
  EXPECT_EQ(crlf.rows[0], row);
}

TEST(MapText, OnlyTheFirst26LinesAndCharactersCount) {
  // This makes 52 lines of 29 characters. A Q in a row would show that columns past 25 leak in, a
  // w that lines past the 26th do, and neither surplus may count as short or missing.
  const MapText map = MapText::parse(lines(26, line('o') + "QQQ") + lines(26, line('w')));
  for (const auto& row : map.rows) EXPECT_EQ(row, line('o'));
  EXPECT_EQ(map.shortLines, 0);
  EXPECT_EQ(map.missingRows, 0);
}

TEST(MapText, ShortLinesAndMissingRowsAreEmpty) {
  // A short line with a CRLF end: the carriage return is its end, not an unknown cell.
  const MapText map = MapText::parse("ooo\r\n" + line('b') + "\n" + "\n" + line('w'));
  EXPECT_EQ(map.rows[0], "ooo" + std::string(23, '.'));
  EXPECT_EQ(map.rows[1], line('b'));
  EXPECT_EQ(map.rows[2], line('.'));
  EXPECT_EQ(map.rows[3], line('w'));  // a last line without a line feed still counts
  for (int r = 4; r < 26; ++r) EXPECT_EQ(map.rows[r], line('.'));
  // Rows 0 and 2: a blank line is short, not missing.
  EXPECT_EQ(map.shortLines, 2);
  // Four lines were given, so 26 - 4 = 22 are missing.
  EXPECT_EQ(map.missingRows, 22);
  EXPECT_TRUE(map.unknown.empty());
  EXPECT_EQ(MapText::parse("").missingRows, 26);
}

TEST(MapText, UnknownCharactersAreEmptyAndNamedInOneLine) {
  std::string text = lines(26, line('o'));
  text[3] = 'x';                    // row 0, column 3
  // Each line takes 27 bytes, 26 cells and a line feed, so row r, column c is at 27 * r + c, here
  // 160.
  text[27 * 5 + 25] = 'O';          // row 5, column 25: case matters
  text[27 * 7 + 0] = '\t';          // row 7, column 0: not printable
  const MapText map = MapText::parse(text);
  ASSERT_EQ(map.unknown.size(), 3u);
  EXPECT_EQ(map.rows[0][3], '.');
  EXPECT_EQ(map.rows[5][25], '.');
  EXPECT_EQ(map.rows[7][0], '.');
  EXPECT_EQ(map.rows[0][4], 'o');
  const std::string report = map.unknownReport("map9");
  EXPECT_EQ(report.find('\n'), std::string::npos);
  EXPECT_NE(report.find("map9"), std::string::npos);
  EXPECT_NE(report.find("'x' at row 0 column 3"), std::string::npos);
  EXPECT_NE(report.find("'O' at row 5 column 25"), std::string::npos);
  EXPECT_NE(report.find("0x09 at row 7 column 0"), std::string::npos);
  EXPECT_EQ(MapText::parse(lines(26, line('.'))).unknownReport("map1"), "");
}

TEST(MapText, TheTextIsReadAsUtf8Characters) {
  const std::string rest = lines(25, line('o'));
  struct Case {
    const char* what;
    std::string first;     // the first line as stored
    std::string row;       // the row it gives
    std::vector<std::string> unknown;  // the unknown characters' bytes, left to right
    // Runs parallel to unknown: the loop below reads both with one index, so they must be equally
    // long.
    std::vector<int> columns;
    const char* report;    // how the first unknown one is named
  };
  const std::string bom = "\xEF\xBB\xBF";
  // A column is one character, however many bytes it takes. The line with the two-byte character
  // has 27 bytes but 26 cells, and the broken off one gives 24 + 1 + 1, because the bytes of the
  // incomplete character share one cell.
  const Case cases[] = {
      {"a byte order mark before the first line", bom + "Q" + std::string(24, '.') + "o", "Q" + std::string(24, '.') + "o",
       {}, {}, ""},
      {"a two-byte character", "o\xC3\xA9" + std::string(24, 'o'), "o." + std::string(24, 'o'), {"\xC3\xA9"}, {1},
       "U+00E9 at row 0 column 1"},
      {"three- and four-byte characters", "\xE2\x96\xA0\xF0\x9F\x98\x80" + std::string(24, 'b'),
       ".." + std::string(24, 'b'), {"\xE2\x96\xA0", "\xF0\x9F\x98\x80"}, {0, 1}, "U+25A0 at row 0 column 0"},
      {"a byte that starts no character", "\xFF" + std::string(25, 'w'), "." + std::string(25, 'w'), {"\xFF"}, {0},
       "0xFF at row 0 column 0"},
      {"a character broken off", std::string(24, 'i') + "\xE2\x96" + "i", std::string(24, 'i') + ".i", {"\xE2\x96"},
       {24}, "0xE2 0x96 at row 0 column 24"},
      {"a byte order mark inside a line is a character", "o" + bom + std::string(24, 'o'), "o." + std::string(24, 'o'),
       {bom}, {1}, "U+FEFF at row 0 column 1"},
      {"a short line of wide characters", "\xC3\xA9\xC3\xA9\r", ".." + std::string(24, '.'), {"\xC3\xA9", "\xC3\xA9"},
       {0, 1}, "U+00E9 at row 0 column 0"},
  };
  for (const Case& c : cases) {
    const MapText map = MapText::parse(c.first + "\n" + rest);
    EXPECT_EQ(map.rows[0], c.row) << c.what;
    // Odd bytes in the first line must not shift the line after it.
    EXPECT_EQ(map.rows[1], line('o')) << c.what;
    ASSERT_EQ(map.unknown.size(), c.unknown.size()) << c.what;
    for (size_t k = 0; k < c.unknown.size(); ++k) {
      EXPECT_EQ(map.unknown[k].character, c.unknown[k]) << c.what;
      EXPECT_EQ(map.unknown[k].column, c.columns[k]) << c.what;
    }
    EXPECT_NE(map.unknownReport("map2").find(c.report), std::string::npos) << c.what << ": " << map.unknownReport("map2");
  }
  // Index 6 is the short line of wide characters, so this depends on the order of the table. Its
  // two characters are fewer than 26, although they take four bytes.
  EXPECT_EQ(MapText::parse(cases[6].first + "\n" + rest).shortLines, 1);
  EXPECT_EQ(MapText::parse(bom).missingRows, 26);
}

TEST(MapText, AllThatATextGetsWrongIsSaidInOneLine) {
  const std::string junk(300, '?');
  const MapText map = MapText::parse(junk + "\n" + line('o') + "\nooo\n");
  const std::string said = map.problems("map7");
  EXPECT_EQ(said.find('\n'), std::string::npos);
  EXPECT_EQ(said.rfind("map7: ", 0), 0u) << said;
  // Only 26 of the 300 characters are in reach. Columns 0 to 11 are named, and the other 26 - 12 =
  // 14 are just counted.
  EXPECT_NE(said.find("'?' at row 0 column 11, and 14 more"), std::string::npos) << said;
  EXPECT_NE(said.find("1 short lines and 23 missing rows"), std::string::npos) << said;
  EXPECT_EQ(MapText::parse("oo").problems("map7"), "map7: 1 short lines and 25 missing rows left empty");
  EXPECT_EQ(MapText::parse(lines(26, line('.'))).problems("map7"), "");
}
