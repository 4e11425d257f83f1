#include "battlefield/MapText.h"

#include <cstdio>

namespace battlefield {

bool isCellChar(char c) {
  switch (c) {
    case 'o': case 'Q': case 'b': case 'i': case 'w': case '.': return true;
    default: return false;
  }
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (;;) {
    const size_t lf = text.find('\n', from);
    if (lf == std::string_view::npos) {
      lines.emplace_back(text.substr(from));
      return lines;
    }
    lines.emplace_back(text.substr(from, lf - from));
    from = lf + 1;
  }
}

MapText MapText::parse(std::string_view text) {
  MapText map;
  std::vector<std::string> lines = splitLines(text);
  // A text that ends with a line feed has no further line after it.
  if (!lines.empty() && lines.back().empty() && !text.empty() && text.back() == '\n') lines.pop_back();
  if (text.empty()) lines.clear();

  for (int r = 0; r < kMapSize; ++r) {
    std::string& row = map.rows[r];
    row.assign(kMapSize, '.');
    if (r >= static_cast<int>(lines.size())) {
      ++map.missingRows;
      continue;
    }
    std::string_view line = lines[r];
    // A carriage return ending a short line is its line end, not a cell: a full line
    // never reaches it, as its 27th character.
    if (line.size() <= static_cast<size_t>(kMapSize) && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (line.size() < static_cast<size_t>(kMapSize)) ++map.shortLines;
    for (int c = 0; c < kMapSize && c < static_cast<int>(line.size()); ++c) {
      const char ch = line[c];
      if (isCellChar(ch))
        row[c] = ch;
      else
        map.unknown.push_back({ch, r, c});
    }
  }
  return map;
}

std::string MapText::unknownReport(std::string_view mapName) const {
  if (unknown.empty()) return {};
  std::string out(mapName);
  out += ": unknown cell characters left empty:";
  for (size_t k = 0; k < unknown.size(); ++k) {
    const Unknown& u = unknown[k];
    char shown[8];
    const auto byte = static_cast<unsigned char>(u.character);
    if (byte >= 0x21 && byte < 0x7f)
      std::snprintf(shown, sizeof shown, "'%c'", u.character);
    else
      std::snprintf(shown, sizeof shown, "0x%02X", byte);
    out += k == 0 ? " " : ", ";
    out += shown;
    out += " at row " + std::to_string(u.row) + " column " + std::to_string(u.column);
  }
  return out;
}

}  // namespace battlefield
