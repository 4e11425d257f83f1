#pragma once
// The game's texts and the names of its lettered pictures, one column per language. The
// device's language picks the column; there is no language setting of the game's own.
#include <cstdint>
#include <string_view>

enum class WordingColumn { English, SimplifiedChinese, TraditionalChinese };

// The column for a language tag as the platform reports it: "zh", "zh-CN", "zh_TW",
// "zh-Hant-HK", "en-US", also POSIX forms such as "zh_TW.UTF-8".
WordingColumn wordingColumnFor(std::string_view languageTag);

constexpr int32_t kWordingCount = 11;

// Entry index (0 to kWordingCount - 1) of a column; an empty text for any other index.
std::string_view wording(WordingColumn column, int32_t index);
