#include "engine/platform/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

std::string shortestText(float v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");
  char buf[40];
  // Nine significant digits always read back exactly; try fewer first.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}

bool parseFloat(std::string_view text, float& out) {
  if (text.empty() || text.size() > 64) return false;
  // strtof skips leading spaces and accepts hex and "inf"; the readers want plain decimals only.
  const char first = text.front();
  if (!(first == '-' || first == '+' || first == '.' || (first >= '0' && first <= '9'))) return false;
  for (char c : text)
    if (c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'i' || c == 'I') return false;
  const std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace eng
