#include "battlefield/MapText.h"

#include <cstdint>
#include <cstdio>

#include "battlefield/CellKinds.h"

namespace battlefield {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 character at the start of s, or of the bytes there that begin one
// but break off (one at least), with valid saying which.
size_t characterLength(std::string_view s, bool& valid) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  valid = true;
  if (b0 < 0x80) return 1;
  size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    valid = false;
    return 1;
  }
  size_t n = 1;
  for (; n <= need; ++n) {
    if (n >= s.size()) break;
    const auto b = static_cast<unsigned char>(s[n]);
    if (n == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) break;
  }
  valid = n == need + 1;
  return n;
}

uint32_t codePoint(std::string_view c) {
  const auto b0 = static_cast<unsigned char>(c[0]);
  if (c.size() == 1) return b0;
  uint32_t cp = b0 & (0x7F >> c.size());
  for (size_t i = 1; i < c.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(c[i]) & 0x3F);
  return cp;
}

}  // namespace

bool isCellChar(char c) { return cellKind(c) != nullptr; }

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
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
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
    int c = 0;
    for (size_t at = 0; c < kMapSize && at < line.size(); ++c) {
      bool valid = false;
      const size_t len = characterLength(line.substr(at), valid);
      const std::string_view ch = line.substr(at, len);
      at += len;
      // A carriage return ending a short line is its line end, not a cell: a full line
      // never reaches it, as its 27th character.
      if (ch == "\r" && at == line.size()) break;
      if (ch.size() == 1 && isCellChar(ch[0]))
        row[c] = ch[0];
      else
        map.unknown.push_back({std::string(ch), r, c});
    }
    if (c < kMapSize) ++map.shortLines;
  }
  return map;
}

std::string MapText::unknownReport(std::string_view mapName) const {
  if (unknown.empty()) return {};
  std::string out(mapName);
  out += ": unknown cell characters left empty:";
  for (size_t k = 0; k < unknown.size(); ++k) {
    if (k == kReportedUnknown) {
      out += ", and " + std::to_string(unknown.size() - k) + " more";
      break;
    }
    const Unknown& u = unknown[k];
    std::string shown;
    char buf[16];
    bool valid = false;
    const std::string_view ch = u.character;
    const bool whole = !ch.empty() && characterLength(ch, valid) == ch.size() && valid;
    const auto byte = ch.empty() ? 0 : static_cast<unsigned char>(ch[0]);
    if (whole && ch.size() == 1 && byte >= 0x21 && byte < 0x7f) {
      shown = "'" + u.character + "'";
    } else if (whole && ch.size() > 1) {
      std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(codePoint(ch)));
      shown = buf;
    } else {
      // A control character, or bytes that are no UTF-8 character.
      for (size_t i = 0; i < ch.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%s0x%02X", i ? " " : "", static_cast<unsigned char>(ch[i]));
        shown += buf;
      }
    }
    out += k == 0 ? " " : ", ";
    out += shown;
    out += " at row " + std::to_string(u.row) + " column " + std::to_string(u.column);
  }
  return out;
}

std::string MapText::problems(std::string_view mapName) const {
  std::string out = unknownReport(mapName);
  if (shortLines == 0 && missingRows == 0) return out;
  out += out.empty() ? std::string(mapName) + ": " : "; ";
  out += std::to_string(shortLines) + " short lines and " + std::to_string(missingRows) + " missing rows left empty";
  return out;
}

}  // namespace battlefield
