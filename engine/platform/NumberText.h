#pragma once
// Numbers as text without the locale and without the floating-point <charconv> calls, which the
// web toolchain's C++ library lacks.
#include <string>
#include <string_view>

namespace eng {

// The shortest decimal spelling that reads back as the same float: "0.1", "1", "0.5019608".
std::string shortestText(float v);

// The whole text as a finite number; false for an empty, partial or non-finite reading.
bool parseFloat(std::string_view text, float& out);

}  // namespace eng
