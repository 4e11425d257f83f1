#pragma once
// A stage as a short text that travels in a message or a link: the 26 x 26 cells (and the
// roster a custom stage keeps) compressed, with a format version and a checksum, written in
// the URL-safe base64 alphabet without padding.
//
// The bytes under the text: the format version, the roster (0 for none), the cells row by
// row from the top as raw deflate, then a CRC-32 of everything before it (big-endian). A
// code that was cut, mistyped or made by another game is refused whole, with the reason.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "battlefield/MapText.h"

namespace battlefield {

struct StageCode {
  using Rows = std::array<std::string, kMapSize>;
  static constexpr uint8_t kVersion = 1;
  // The longest text decode looks at: codes of real stages stay far below it.
  static constexpr size_t kMaxLength = 2048;

  struct Decoded {
    bool ok = false;
    Rows rows;
    int32_t roster = 0;  // 0: the code carries none
    std::string why;     // one line saying what is wrong, when not ok
  };

  // rows must hold 26 rows of 26 cell characters; roster is 0 or 1 to 35.
  static std::string encode(const Rows& rows, int32_t roster = 0);
  static Decoded decode(std::string_view code);
};

}  // namespace battlefield
