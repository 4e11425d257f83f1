#pragma once
// The game's texts and the names of its lettered pictures, one column per language. The
// device's language picks the column; there is no language setting of the game's own.
#include <cstdint>
#include <string_view>

enum class WordingColumn { English, SimplifiedChinese, TraditionalChinese };

// The column for a language tag as the platform reports it: "zh", "zh-CN", "zh_TW",
// "zh-Hant-HK", "en-US", also POSIX forms such as "zh_TW.UTF-8".
WordingColumn wordingColumnFor(std::string_view languageTag);

// Entries 0 to 10 are the original table; the game's own texts follow. Callers of the later
// entries use these names rather than bare indices.
namespace Words {
constexpr int32_t Retry = 11;
constexpr int32_t Menu = 12;
constexpr int32_t Paused = 13;
constexpr int32_t ControlType = 14;
constexpr int32_t Joystick = 15;
constexpr int32_t ControlPad = 16;
constexpr int32_t ControlSize = 17;
constexpr int32_t Sound = 18;
constexpr int32_t Resume = 19;
constexpr int32_t Locked = 20;
constexpr int32_t TwoPlayers = 21;
constexpr int32_t Construction = 22;
constexpr int32_t Demo = 23;
constexpr int32_t PressAnyKey = 24;
constexpr int32_t Back = 25;
constexpr int32_t PlayStage = 26;  // the house adverts' call to action, before a stage number
constexpr int32_t NextStage = 27;
constexpr int32_t Close = 28;
constexpr int32_t Advert = 29;  // the mark on a house advert
}  // namespace Words

constexpr int32_t kWordingCount = 30;

// Entry index (0 to kWordingCount - 1) of a column; an empty text for any other index.
std::string_view wording(WordingColumn column, int32_t index);
