// Stage codes: every shipped stage travels as a short code and comes back as the same map
// text, and a code that was damaged or made by something else is refused whole.
#include "battlefield/StageCode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/StageFile.h"

namespace fs = std::filesystem;
using battlefield::StageCode;

namespace {

// Opens in binary mode so that line ends are not translated and two files compare byte for byte.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path mapFile(int stage) {
  return fs::path(BRASTOVEL_SOURCE_DIR) / "assets" / "maps" / ("map" + std::to_string(stage) + ".txt");
}

// Runs the converter tool; returns its exit code and what it printed on its standard output.
int convert(const std::string& args, std::string* out = nullptr) {
  // Standard error is merged into the same pipe, so the tests can also search the tool's error
  // messages.
  const std::string command = (fs::path(BRASTOVEL_BINARY_DIR) / "brastovel-convert").string() + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  const int status = pclose(pipe);
  if (out) *out = text;
  // Gives -1 when the tool was ended by a signal, which can't be taken for an exit code of 0 or 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

StageCode::Rows stage(int n) {
  const editor::StageFile f = editor::StageFile::readText(mapFile(n));
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and won't compile in
  // a function that returns rows.
  EXPECT_TRUE(f.ok) << f.why;
  return f.rows;
}

}  // namespace

TEST(StageCode, EveryShippedStageGoesToAShortUrlSafeCodeAndBackToTheSameMapText) {
  // The process id keeps test runs that go on at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("brastovel-codes-" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (int n = 1; n <= 36; ++n) {
    SCOPED_TRACE("stage " + std::to_string(n));
    std::string printed;
    ASSERT_EQ(convert("--to-code " + mapFile(n).string(), &printed), 0) << printed;
    // The code is the first line printed; without a line feed, find gives npos and the whole text
    // is taken.
    const std::string code = printed.substr(0, printed.find('\n'));
    EXPECT_EQ(code, StageCode::encode(stage(n)));
    EXPECT_LE(code.size(), 300u);
    // These 64 characters need no escaping in a URL.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);

    const fs::path back = dir / ("map" + std::to_string(n) + ".txt");
    ASSERT_EQ(convert("--from-code " + code + " " + back.string(), &printed), 0) << printed;
    EXPECT_EQ(readFile(back), readFile(mapFile(n)));
  }
  fs::remove_all(dir);
}

TEST(StageCode, ACustomStageKeepsItsRosterAndSurroundingSpaceIsForgiven) {
  StageCode::Rows rows = stage(7);
  // Two edited cells make this a field that differs from the shipped stage 7, so the code must
  // carry the cells themselves and not a stage number.
  rows[3][5] = 'w';
  rows[20][0] = 'i';
  const StageCode::Decoded d = StageCode::decode("  " + StageCode::encode(rows, 12) + "\r\n");
  ASSERT_TRUE(d.ok) << d.why;
  EXPECT_EQ(d.rows, rows);
  EXPECT_EQ(d.roster, 12);
  // Without a second argument the roster is encoded as 0.
  EXPECT_EQ(StageCode::decode(StageCode::encode(rows)).roster, 0);
}

TEST(StageCode, EveryDamagedCodeIsRefused) {
  const std::string code = StageCode::encode(stage(1), 3);
  // Each character changed to every other letter of the alphabet, and every cut.
  for (size_t i = 0; i < code.size(); ++i)
    for (char c : std::string("AbZ9-_")) {
      if (c == code[i]) continue;
      std::string bad = code;
      bad[i] = c;
      EXPECT_FALSE(StageCode::decode(bad).ok) << "changed at " << i;
    }
  // Starts at length 0, so the empty text is refused along with every shorter piece of the code.
  for (size_t len = 0; len < code.size(); ++len) EXPECT_FALSE(StageCode::decode(code.substr(0, len)).ok) << len;
  EXPECT_FALSE(StageCode::decode(code + "A").ok);

  struct Case {
    std::string code;
    std::string why;
  };
  const Case cases[] = {
      {"", "empty"},
      {"map=1", "not a stage code"},
      {code.substr(0, 40) + "+" + code.substr(41), "not a stage code"},
      {std::string(3000, 'A'), "too long"},
  };
  for (const Case& c : cases) {
    const StageCode::Decoded d = StageCode::decode(c.code);
    EXPECT_FALSE(d.ok);
    EXPECT_NE(d.why.find(c.why), std::string::npos) << d.why;
    // The reason has to fit on one line.
    EXPECT_EQ(d.why.find('\n'), std::string::npos);
  }
}

// A code with a valid checksum but another format, or a body that is no field: made by some
// other program or a later game. Built here byte by byte.
TEST(StageCode, AWellFormedCodeOfAnotherFormatOrShapeIsRefusedWithTheReason) {
  // Lays out a code as the version byte, the roster byte, the deflated cells and a CRC-32 of all
  // that, then writes the bytes as URL-safe base64 without padding. The checksum is computed last,
  // so it matches whatever odd values are passed in, and a refusal must come from the content.
  auto make = [](uint8_t version, uint8_t roster, const std::string& cells) {
    std::string bytes{static_cast<char>(version), static_cast<char>(roster)};
    // Room for the worst case and a little more, because deflate is called just once and has to
    // finish in that call.
    std::string packed(compressBound(static_cast<uLong>(cells.size())) + 16, '\0');
    z_stream z{};
    // Negative window bits give a raw deflate stream, without the zlib header and trailer.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(cells.data()));
    z.avail_in = static_cast<uInt>(cells.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    bytes += packed;
    const uLong sum = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    // Appends the checksum with its high byte first.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((sum >> shift) & 0xFF);
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    uint32_t bits = 0;
    int count = 0;
    for (unsigned char b : bytes) {
      bits = (bits << 8) | b;
      // count is the number of bits not yet written, and each turn takes the top six of them.
      // Version 1 and roster 0 start the text with AQ: the first byte gives 0 and leaves 2 bits,
      // the second makes 10 bits, whose top six are 16. Older bits simply shift out of the 32.
      for (count += 8; count >= 6;) text += abc[(bits >> (count -= 6)) & 63];
    }
    // The 2 or 4 bits left over are filled up with zeros on the right to make a last character.
    if (count) text += abc[(bits << (6 - count)) & 63];
    return text;
  };
  const std::string field(676, '.');
  // Shows that the builder's codes are accepted when nothing is odd, so each refusal below is down
  // to the one thing changed.
  ASSERT_TRUE(StageCode::decode(make(1, 0, field)).ok);
  struct Case {
    std::string code;
    std::string why;
  };
  // 0 is the format, the roster or the field in turn: 675 and 677 cells miss 26 x 26 = 676, while
  // the last case has the right size but a character that stands for no cell.
  const Case cases[] = {
      {make(2, 0, field), "format 2"},
      {make(1, 36, field), "roster 36"},
      {make(1, 0, field.substr(1)), "26 x 26"},
      {make(1, 0, field + "."), "26 x 26"},
      {make(1, 0, std::string(675, '.') + "#"), "no kind"},
  };
  for (const Case& c : cases) {
    const StageCode::Decoded d = StageCode::decode(c.code);
    EXPECT_FALSE(d.ok) << c.why;
    EXPECT_NE(d.why.find(c.why), std::string::npos) << d.why;
  }
}

TEST(StageCode, TheConverterRefusesABadCodeAndWritesNothing) {
  const fs::path out = fs::temp_directory_path() / ("brastovel-bad-code-" + std::to_string(getpid()) + ".txt");
  std::string printed;
  std::string code = StageCode::encode(stage(2));
  // Picks B if the character is already A, so the code is sure to change.
  code[10] = code[10] == 'A' ? 'B' : 'A';
  EXPECT_EQ(convert("--from-code " + code + " " + out.string(), &printed), 1);
  EXPECT_NE(printed.find("damaged"), std::string::npos) << printed;
  EXPECT_NE(printed.find("nothing written"), std::string::npos) << printed;
  EXPECT_FALSE(fs::exists(out));
}
