#pragma once
// The game's texts and the names of its lettered pictures, in every language, from the keyed
// wording file assets/words/Wording.json, which the build puts into the game. The device's
// language picks the column; there is no language setting of the game's own.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class WordingColumn { English, SimplifiedChinese, TraditionalChinese };
inline constexpr std::array<WordingColumn, 3> kWordingColumns{
    WordingColumn::English, WordingColumn::SimplifiedChinese, WordingColumn::TraditionalChinese};

// The column for a language tag as the platform reports it: "zh", "zh-CN", "zh_TW",
// "zh-Hant-HK", "en-US", also POSIX forms such as "zh_TW.UTF-8".
WordingColumn wordingColumnFor(std::string_view languageTag);
// A column's language in the wording file: "en", "zh-Hans", "zh-Hant".
std::string_view wordingLanguage(WordingColumn column);

// Every entry by its key, in the order of its index: the first eleven (Title to
// GameOverPicture) are the indices the game has always had, so new entries only go at the end.
// TitlePicture and GameOverPicture name pictures, not texts.
#define BRASTOVEL_WORDS(X) \
  X(Title) \
  X(SelectStage) \
  X(LanguageName) \
  X(TitlePicture) \
  X(Start) \
  X(HiScore) \
  X(Stage) \
  X(Points) \
  X(Score) \
  X(GameOver) \
  X(GameOverPicture) \
  X(Retry) \
  X(Menu) \
  X(Paused) \
  X(ControlType) \
  X(Joystick) \
  X(ControlPad) \
  X(ControlSize) \
  X(Sound) \
  X(Resume) \
  X(Locked) \
  X(TwoPlayers) \
  X(Construction) \
  X(Demo) \
  X(PressAnyKey) \
  X(Back) \
  X(PlayStage) \
  X(NextStage) \
  X(Close) \
  X(Advert) \
  X(Brick) \
  X(Steel) \
  X(Bush) \
  X(Ice) \
  X(Water) \
  X(Empty) \
  X(Play) \
  X(Save) \
  X(Undo) \
  X(Redo) \
  X(Enemies) \
  X(CustomStages) \
  X(Saved) \
  X(SaveFailed) \
  X(NotSaved) \
  X(ReadyToPlay) \
  X(BaseWallOpen) \
  X(BasePlaceFilled) \
  X(SpawnBlocked) \
  X(StartBlocked) \
  X(SpawnNoWay) \
  X(StartNoWay) \
  X(IceAsSteel) \
  X(SteelAsIce) \
  X(DamagedFile) \
  X(MendToPlay) \
  X(NotPlayable) \
  X(TryAgain) \
  X(KeepPlaying) \
  X(HowToGoal) \
  X(HowToDriveKeys) \
  X(HowToFireKeys) \
  X(HowToPauseKeys) \
  X(HowToPlayer1Keys) \
  X(HowToPlayer2Keys) \
  X(HowToDrivePad) \
  X(HowToDriveJoystick) \
  X(HowToFireButton) \
  X(Total) \
  X(Watch) \
  X(Replays) \
  X(LastBattle) \
  X(Replay) \
  X(Download) \
  X(OpenFile) \
  X(Vibration) \
  X(Share) \
  X(Paste) \
  X(CodeCopied) \
  X(CodeShown) \
  X(Pasted) \
  X(NotAStageCode) \
  X(NothingToPaste)

namespace Words {
#define BRASTOVEL_WORD_INDEX(key) key,
enum : int32_t { BRASTOVEL_WORDS(BRASTOVEL_WORD_INDEX) Count };
#undef BRASTOVEL_WORD_INDEX
}  // namespace Words

constexpr int32_t kWordingCount = Words::Count;

#define BRASTOVEL_WORD_KEY(key) #key,
inline constexpr std::array<std::string_view, kWordingCount> kWordingKeys{BRASTOVEL_WORDS(BRASTOVEL_WORD_KEY)};
#undef BRASTOVEL_WORD_KEY

class WordingTable {
 public:
  // From the wording file's text. What is wrong goes to problems, one line each, naming the
  // entry and the language: a key the game lacks, a text missing or empty.
  static WordingTable parse(std::string_view json, std::vector<std::string>& problems);
  // The game's table, from the wording file built into it.
  static const WordingTable& game();

  // Entry index (0 to kWordingCount - 1) in a column; an empty text for any other index.
  std::string_view text(WordingColumn column, int32_t index) const;

 private:
  std::array<std::array<std::string, kWordingCount>, kWordingColumns.size()> texts_;
};
