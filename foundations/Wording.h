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
constexpr int32_t Brick = 30;
constexpr int32_t Steel = 31;
constexpr int32_t Bush = 32;
constexpr int32_t Ice = 33;
constexpr int32_t Water = 34;
constexpr int32_t Empty = 35;
constexpr int32_t Play = 36;
constexpr int32_t Save = 37;
constexpr int32_t Undo = 38;
constexpr int32_t Redo = 39;
constexpr int32_t Enemies = 40;
constexpr int32_t CustomStages = 41;
constexpr int32_t Saved = 42;
constexpr int32_t SaveFailed = 43;
constexpr int32_t NotSaved = 44;
constexpr int32_t ReadyToPlay = 45;
constexpr int32_t BaseWallOpen = 46;
constexpr int32_t BasePlaceFilled = 47;
constexpr int32_t SpawnBlocked = 48;
constexpr int32_t StartBlocked = 49;
constexpr int32_t SpawnNoWay = 50;
constexpr int32_t StartNoWay = 51;
constexpr int32_t IceAsSteel = 52;
constexpr int32_t SteelAsIce = 53;
constexpr int32_t DamagedFile = 54;
constexpr int32_t MendToPlay = 55;
constexpr int32_t NotPlayable = 56;
constexpr int32_t Vibration = 57;
}  // namespace Words

constexpr int32_t kWordingCount = 58;

// Entry index (0 to kWordingCount - 1) of a column; an empty text for any other index.
std::string_view wording(WordingColumn column, int32_t index);
