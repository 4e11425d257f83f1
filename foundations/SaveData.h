#pragma once
// The player's progress as it is stored: one object of the class "SaveData" in the MS-NRBF
// binary serialization format, so that other runtimes that speak this format can share the
// file with us.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SaveData {
  static constexpr int kStages = 36;
  static constexpr int32_t kLocked = -1;
  static constexpr int32_t kOpen = 0;
  static constexpr int32_t kCompleted = 1;

  // One entry per stage, entry k - 1 for stage k: kLocked, kOpen or kCompleted.
  std::vector<int32_t> levelCompleted;
  int32_t highScore = 0;

  // A first start: stage 1 open, every later stage locked, no high score.
  static SaveData defaults();

  // A short array (another writer, an older game) gets locked stages up to kStages, so the
  // rest of the game can count on every entry; stage 1 stays playable, and so does the
  // stage after the last completed one when padding added it.
  void padStages();

  // The whole file.
  std::vector<uint8_t> encode() const;
  // Reads a file written by encode() or by any writer of the format for this class. Never
  // trusts a length before checking it against the bytes left. On failure, *why says what
  // was wrong.
  static std::optional<SaveData> decode(std::span<const uint8_t> bytes, std::string* why = nullptr);

  bool operator==(const SaveData&) const = default;
};
