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
constexpr int32_t Brick = 26;
constexpr int32_t Steel = 27;
constexpr int32_t Bush = 28;
constexpr int32_t Ice = 29;
constexpr int32_t Water = 30;
constexpr int32_t Empty = 31;
constexpr int32_t Play = 32;
constexpr int32_t Save = 33;
constexpr int32_t Undo = 34;
constexpr int32_t Redo = 35;
constexpr int32_t Enemies = 36;
constexpr int32_t CustomStages = 37;
constexpr int32_t Saved = 38;
constexpr int32_t SaveFailed = 39;
constexpr int32_t NotSaved = 40;
constexpr int32_t ReadyToPlay = 41;
constexpr int32_t BaseWallOpen = 42;
constexpr int32_t BasePlaceFilled = 43;
constexpr int32_t SpawnBlocked = 44;
constexpr int32_t StartBlocked = 45;
constexpr int32_t SpawnNoWay = 46;
constexpr int32_t StartNoWay = 47;
constexpr int32_t IceAsSteel = 48;
constexpr int32_t SteelAsIce = 49;
constexpr int32_t DamagedFile = 50;
constexpr int32_t MendToPlay = 51;
constexpr int32_t NotPlayable = 52;
}  // namespace Words

constexpr int32_t kWordingCount = 53;

// Entry index (0 to kWordingCount - 1) of a column; an empty text for any other index.
std::string_view wording(WordingColumn column, int32_t index);
