/*
 * Checks that a float is written as a short text that reads back to the same value, and that
 * parsing refuses anything but a whole plain number.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/NumberText.h"

namespace {

TEST(NumberText, ShortestTextReadsBackExactly) {
  struct Case { float v; const char* text; };
  // 128/255 is 0.50196078..., and seven digits, 0.5019608, are enough to name that float.
  for (const Case& c : {Case{0.0f, "0"}, Case{1.0f, "1"}, Case{0.1f, "0.1"}, Case{-2.5f, "-2.5"},
                        Case{128.0f / 255.0f, "0.5019608"}, Case{1.0f / 3.0f, "0.33333334"}}) {
    EXPECT_EQ(eng::shortestText(c.v), c.text) << c.v;
    EXPECT_EQ(std::strtof(eng::shortestText(c.v).c_str(), nullptr), c.v);
  }
}

TEST(NumberText, ParseFloatTakesOnlyWholePlainNumbers) {
  struct Case { const char* text; bool ok; float v; };
  for (const Case& c : {Case{"0.5", true, 0.5f}, Case{"-3", true, -3.0f}, Case{".25", true, 0.25f},
                        Case{"1e2", true, 100.0f}, Case{"", false, 0}, Case{" 1", false, 0},
                        Case{"1 ", false, 0}, Case{"1.5x", false, 0}, Case{"0x10", false, 0},
                        Case{"inf", false, 0}, Case{"nan", false, 0}, Case{"1e99", false, 0}}) {
    // A value no case expects, so a failed reading that stored something else would be noticed.
    float v = -7;
    EXPECT_EQ(eng::parseFloat(c.text, v), c.ok) << '"' << c.text << '"';
    if (c.ok) EXPECT_EQ(v, c.v) << c.text;
    else EXPECT_EQ(v, -7) << "a failed reading leaves the value: " << c.text;
  }
}

}  // namespace
