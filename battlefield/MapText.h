#pragma once
// Reading a stage map text: 26 rows of 26 cells, the first line the top row.
//
// The format: lines end at a line feed; only the first 26 characters of the first 26
// lines count; a cell is one of "o" brick, "Q" steel, "b" bush, "i" ice, "w" water,
// "." empty. The text is read as UTF-8 characters, as editors save it: a byte order mark
// at the start is no cell, and a character of several bytes is one cell. Texts that break
// the format still give a full 26 x 26 field: an unknown character (or a byte that starts
// no character), a missing character (short line) and a missing row are empty cells, and
// the unknown characters are listed so that the stage start can name them in one line.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace battlefield {

inline constexpr int kMapSize = 26;

// True for the six characters a map cell may hold.
bool isCellChar(char c);

struct MapText {
  struct Unknown {
    std::string character;  // its bytes: one UTF-8 character, or the bytes that start none
    int row;     // line index, 0 = top
    int column;  // character index (not byte index), 0 = left
  };

  std::array<std::string, kMapSize> rows;  // each exactly 26 cell characters
  std::vector<Unknown> unknown;            // in reading order
  int shortLines = 0;                      // lines (of the first 26) with fewer than 26 characters
  int missingRows = 0;                     // rows missing because the text has fewer than 26 lines

  static MapText parse(std::string_view text);

  // One line naming the unknown characters with their rows and columns (the first
  // kReportedUnknown of them, then how many more); empty if there is none.
  std::string unknownReport(std::string_view mapName) const;
  // One line saying all that the text got wrong: unknown characters, short lines, missing
  // rows; empty for a text of the format.
  std::string problems(std::string_view mapName) const;
  static constexpr size_t kReportedUnknown = 12;
};

// The text split at every line feed, as the stage start splits a map text.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace battlefield
