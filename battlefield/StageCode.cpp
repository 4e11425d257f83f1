/*
 * Packs a stage into a short text and reads it back. encode joins the rows, deflates them behind a
 * version and a roster byte, appends a checksum and spells the bytes with toText. decode undoes
 * these steps in reverse and checks each layer before it relies on the next, so a bad code ends in
 * a refusal with its reason and no rows.
 */
#include "battlefield/StageCode.h"

#include <zlib.h>

#include <vector>

namespace battlefield {
namespace {

// A character's position is its 6-bit value, so reordering the alphabet would change the meaning
// of existing codes.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr size_t kCells = static_cast<size_t>(kMapSize) * kMapSize;
constexpr size_t kHeader = 2, kChecksum = 4;
constexpr int32_t kMaxRoster = 35;

// Gathers bytes in bits and takes six from the top whenever count allows. The bytes 1 and 0 give
// the groups 000000, 010000 and 0000, the last filled up with two zeros: 0, 16, 0, or "AQA".
std::string toText(const std::vector<uint8_t>& bytes) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (uint8_t b : bytes) {
    bits = (bits << 8) | b;
    count += 8;
    while (count >= 6) {
      count -= 6;
      out += kAlphabet[(bits >> count) & 63];
    }
  }
  if (count > 0) out += kAlphabet[(bits << (6 - count)) & 63];
  return out;
}

// False for a character outside the alphabet or a length no byte string gives.
bool fromText(std::string_view text, std::vector<uint8_t>& bytes) {
  // A single character left after groups of four carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return false;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const size_t v = kAlphabet.find(c);
    if (v == std::string_view::npos) return false;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<uint8_t>((bits >> count) & 0xFF));
    }
  }
  // Only one text spells each code: the last character's spare bits are zero.
  return (bits & ((1u << count) - 1)) == 0;
}

uint32_t checksum(const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

StageCode::Decoded refused(std::string why) {
  StageCode::Decoded d;
  d.why = std::move(why);
  return d;
}

}  // namespace

std::string StageCode::encode(const Rows& rows, int32_t roster) {
  std::string cells;
  cells.reserve(kCells);
  for (const std::string& row : rows) cells += row;

  std::vector<uint8_t> bytes{kVersion, static_cast<uint8_t>(roster)};
  z_stream z{};
  // The negative window size selects raw deflate, without zlib's header and trailer; decode must
  // pass the same -15.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size, so one call with Z_FINISH has room for the whole
  // stream; the buffer is cut to the real length afterwards.
  std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(cells.size())));
  z.next_in = reinterpret_cast<Bytef*>(cells.data());
  z.avail_in = static_cast<uInt>(cells.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  deflateEnd(&z);
  bytes.insert(bytes.end(), packed.begin(), packed.end());

  // Taken over the version and roster bytes too, so damage to either shows up as well.
  const uint32_t sum = checksum(bytes.data(), bytes.size());
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(sum >> shift));
  return toText(bytes);
}

StageCode::Decoded StageCode::decode(std::string_view code) {
  // Pasted codes often come with spaces or a line end around them.
  while (!code.empty() && (code.front() == ' ' || code.front() == '\t' || code.front() == '\n' || code.front() == '\r'))
    code.remove_prefix(1);
  while (!code.empty() && (code.back() == ' ' || code.back() == '\t' || code.back() == '\n' || code.back() == '\r'))
    code.remove_suffix(1);
  if (code.empty()) return refused("the stage code is empty");
  if (code.size() > kMaxLength) return refused("the stage code is too long to be a stage");

  std::vector<uint8_t> bytes;
  // At least 6 bytes must be there, or the subtraction for body would wrap around and the header
  // reads would run past the end.
  if (!fromText(code, bytes) || bytes.size() < kHeader + kChecksum)
    return refused("this is not a stage code: it holds characters or a length no stage code has");
  const size_t body = bytes.size() - kChecksum;
  uint32_t stored = 0;
  for (size_t i = body; i < bytes.size(); ++i) stored = (stored << 8) | bytes[i];
  // Compared before the version and roster are looked at, so a mistyped character is reported as
  // damage and not as a foreign format.
  if (stored != checksum(bytes.data(), body))
    return refused("the stage code is damaged: its checksum does not match (a character missing or mistyped?)");
  if (bytes[0] != kVersion)
    return refused("the stage code is of format " + std::to_string(bytes[0]) + ", this game reads format " +
                   std::to_string(kVersion));
  if (bytes[1] > kMaxRoster) return refused("the stage code names roster " + std::to_string(bytes[1]) + ", past the last");

  std::string cells(kCells + 1, '\0');  // one byte more shows cells past the field
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = bytes.data() + kHeader;
  z.avail_in = static_cast<uInt>(body - kHeader);
  z.next_out = reinterpret_cast<Bytef*>(cells.data());
  z.avail_out = static_cast<uInt>(cells.size());
  const int result = inflate(&z, Z_FINISH);
  const size_t produced = z.total_out;
  const bool allInput = z.avail_in == 0;
  inflateEnd(&z);
  // All three must hold: the stream ended, it gave exactly 676 cells, and no bytes were left
  // between it and the checksum.
  if (result != Z_STREAM_END || produced != kCells || !allInput)
    return refused("the stage code does not hold a field of 26 x 26 cells");

  Decoded d;
  for (size_t r = 0; r < static_cast<size_t>(kMapSize); ++r) {
    d.rows[r] = cells.substr(r * kMapSize, kMapSize);
    for (char c : d.rows[r])
      if (!isCellChar(c)) return refused("the stage code holds a cell of no kind the game knows");
  }
  // Set only after every cell has passed; a refusal inside the loop returns a fresh result and
  // drops the rows copied so far.
  d.ok = true;
  d.roster = bytes[1];
  return d;
}

}  // namespace battlefield
