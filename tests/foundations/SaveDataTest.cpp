/*
 * Checks the save data's binary encoding against a file spelled out byte by byte, and its decoder
 * against other valid layouts and many broken ones. The golden file fixes what encode must write;
 * Stream builds variants record by record, and patched copies of the golden file break it at known
 * offsets. Decoding returns the array as stored, and padStages is a separate step that fills it up
 * to 36 stages.
 */
#include "foundations/SaveData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// "0C 02000000" -> bytes; spaces are for the reader only.
Bytes hex(std::string_view s) {
  Bytes out;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == ' ') { ++i; continue; }
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(s.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}
Bytes ascii(std::string_view s) { return Bytes(s.begin(), s.end()); }
// Takes the left side by value and appends to that copy, so chained sums leave the named operands
// unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The default file, record by record as the format defines them.
Bytes goldenDefaultFile() {
  Bytes b =
      // SerializationHeaderRecord: type 0, root id 1, header id -1, version 1.0
      hex("00 01000000 FFFFFFFF 01000000 00000000") +
      // BinaryLibrary: type 12, library id 2, name of 9 bytes
      hex("0C 02000000 09") + ascii("Brastovel") +
      // ClassWithMembersAndTypes: type 5, object id 1, class name, 2 members and their names
      hex("05 01000000 08") + ascii("SaveData") + hex("02000000") +
      hex("0E") + ascii("levelCompleted") + hex("09") + ascii("highScore") +
      // binary types PrimitiveArray, Primitive; additional infos Int32, Int32; library id 2
      hex("07 00 08 08 02000000") +
      // member values: MemberReference to object 3, then highScore 0 as a bare Int32
      hex("09 03000000 00000000") +
      // ArraySinglePrimitive: type 15, object id 3, length 36, Int32, then the entries
      hex("0F 03000000 24000000 08") + hex("00000000");
  // With the 0 written above this makes 36 entries, the 0x24 given as the array length: stage one
  // open, the other 35 locked.
  for (int i = 0; i < 35; ++i) b = b + hex("FFFFFFFF");
  return b + hex("0B");  // MessageEnd
}

// Streams as other writers of the format may lay them out, built record by record.
struct Stream {
  // Read at the end of a chain; the bytes are copied out before the temporary Stream is gone.
  Bytes b;
  Stream& raw(const Bytes& x) { b = b + x; return *this; }
  Stream& u8(uint8_t v) { b.push_back(v); return *this; }
  // Copies the integer in the host's byte order, which is the format's order on a little-endian
  // machine.
  Stream& i32(int32_t v) {
    uint8_t x[4];
    std::memcpy(x, &v, 4);
    b.insert(b.end(), x, x + 4);
    return *this;
  }
  // The format stores a length in groups of seven bits, the high bit meaning that more follow, so
  // a single byte is enough below 128.
  Stream& str(std::string_view s) { u8(static_cast<uint8_t>(s.size())); return raw(ascii(s)); }  // < 128 bytes
  // The header id is 0 here and -1 in the golden file; the decoder takes both.
  Stream& header(int32_t root, int32_t major = 1) { return u8(0).i32(root).i32(0).i32(major).i32(0); }
  Stream& library(int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
  // The class record up to its member values, members in the given order.
  Stream& saveClass(int32_t id, int32_t lib, bool levelsFirst = true, std::string_view name = "SaveData") {
    u8(5).i32(id).str(name).i32(2);
    // The type codes must follow the order of the names: 7 is the primitive array, 0 the plain
    // primitive. The two 8s after them say Int32 for both, so they are the same in either order.
    if (levelsFirst) str("levelCompleted").str("highScore").u8(7).u8(0).u8(8).u8(8);
    else str("highScore").str("levelCompleted").u8(0).u8(7).u8(8).u8(8);
    return i32(lib);
  }
  Stream& ref(int32_t id) { return u8(9).i32(id); }
  // Writes the record type, the id, the count, 8 for Int32 and then the bare entries.
  Stream& array(int32_t id, const std::vector<int32_t>& v) {
    u8(15).i32(id).i32(static_cast<int32_t>(v.size())).u8(8);
    for (int32_t x : v) i32(x);
    return *this;
  }
  Stream& end() { return u8(11); }
};

// Four entries instead of 36, so a decoder that padded while reading would be noticed.
const std::vector<int32_t> kSome = {1, 1, 0, -1};

TEST(SaveDataTest, DefaultFileMatchesTheFormatByteForByte) {
  const SaveData d = SaveData::defaults();
  ASSERT_EQ(d.levelCompleted.size(), 36u);
  EXPECT_EQ(d.levelCompleted[0], 0);
  EXPECT_EQ(d.levelCompleted[35], -1);
  EXPECT_EQ(d.highScore, 0);

  const Bytes golden = goldenDefaultFile();
  // Header 17, library 15, class 51, member values 9, array head 10, entries 36 * 4 = 144 and the
  // end record 1.
  EXPECT_EQ(golden.size(), 247u);
  EXPECT_EQ(d.encode(), golden);
  EXPECT_EQ(SaveData::decode(golden), d);
}

TEST(SaveDataTest, RoundTripKeepsAnyArrayAsStored) {
  // Neither a long array nor an empty one is cut or filled up on the way, and the score may be
  // negative or the largest Int32.
  for (const SaveData& d : {SaveData{{1, 1, 1, 0, -1}, 123456},
                            SaveData{std::vector<int32_t>(200, 1), 2147483647},
                            SaveData{{}, -5}}) {
    std::string why;
    auto back = SaveData::decode(d.encode(), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, d);
  }
}

TEST(SaveDataTest, ReadsOtherLayoutsTheFormatAllows) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<int32_t> levels;
    int32_t score;
  };
  // References are resolved by id and not by position, so the array may come before the object,
  // after it or right in the member's place. A null array reads as an empty list, and whatever
  // follows the end record is ignored.
  const Case cases[] = {
      {"other library name and ids",
       Stream().header(7).library(100, "Some.Assembly, Version=2.0.0.0").saveClass(7, 100).ref(42).i32(9)
           .array(42, kSome).end().b,
       kSome, 9},
      {"array before the object",
       Stream().header(1).array(3, kSome).library(2, "L").saveClass(1, 2).ref(3).i32(5).end().b, kSome, 5},
      {"array written in place of the reference",
       Stream().header(1).library(2, "L").saveClass(1, 2).array(3, kSome).i32(5).end().b, kSome, 5},
      {"members in the other order",
       Stream().header(1).library(2, "L").saveClass(1, 2, false).i32(77).ref(3).array(3, kSome).end().b,
       kSome, 77},
      {"a library in front of the member value and an unused one",
       Stream().header(1).library(5, "unused").library(2, "L").saveClass(1, 2).library(6, "M").ref(3).i32(1)
           .array(3, kSome).end().b,
       kSome, 1},
      {"null array", Stream().header(1).library(2, "L").saveClass(1, 2).u8(10).i32(3).end().b, {}, 3},
      {"bytes after the end", Stream().header(1).library(2, "L").saveClass(1, 2).ref(3).i32(4).array(3, kSome)
           .end().u8(0x55).u8(0x66).b,
       kSome, 4},
  };
  for (const Case& c : cases) {
    std::string why;
    auto d = SaveData::decode(c.bytes, &why);
    ASSERT_TRUE(d) << c.what << ": " << why;
    EXPECT_EQ(d->levelCompleted, c.levels) << c.what;
    EXPECT_EQ(d->highScore, c.score) << c.what;
  }
}

TEST(SaveDataTest, RejectsWhatIsNoSaveData) {
  const Bytes good = goldenDefaultFile();
  // Overwrites bytes in a copy and never changes the length, so at plus the size of with must stay
  // inside the file.
  auto patched = [&](size_t at, const Bytes& with) {
    Bytes b = good;
    std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
    return b;
  };
  // Counted from the back: the end byte, the 144 bytes of entries and the 10-byte array head leave
  // 247 - 155 = 92. Within that head the length starts at 5 and the element type is at 9.
  const size_t arrayRecord = good.size() - 1 - 144 - 10;  // offset of the ArraySinglePrimitive record
  ASSERT_EQ(good[arrayRecord], 0x0F);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Offsets count from the file's start: 17 header and 15 library bytes, then type, id and name
  // length take 6, so the class name begins at 38. The first member name begins at 51, and 78
  // holds highScore's type. Replacement names are as long as the real ones, so the length bytes
  // still fit and the name alone is at odds.
  const Case cases[] = {
      {"empty", {}},
      {"another class name", patched(38, ascii("SaveDatX"))},
      {"another record in place of the array", patched(arrayRecord, hex("10"))},  // ArraySingleObject
      {"array of another primitive type", patched(arrayRecord + 9, hex("09"))},
      {"enormous array length", patched(arrayRecord + 5, hex("FFFFFF7F"))},
      {"negative array length", patched(arrayRecord + 5, hex("FEFFFFFF"))},
      {"enormous string length", Stream().header(1).u8(12).i32(2).raw(hex("FFFFFFFF07")).b},
      {"string length beyond 31 bits", Stream().header(1).u8(12).i32(2).raw(hex("FFFFFFFF7F")).raw(Bytes(64)).b},
      {"version 2.0", Stream().header(1, 2).library(2, "L").saveClass(1, 2).ref(3).i32(0).array(3, kSome).end().b},
      {"root is not the object", Stream().header(9).library(2, "L").saveClass(1, 2).ref(3).i32(0).array(3, kSome).end().b},
      {"reference to nothing", Stream().header(1).library(2, "L").saveClass(1, 2).ref(4).i32(0).array(3, kSome).end().b},
      {"an object outside the graph",
       Stream().header(1).library(2, "L").saveClass(1, 2).ref(3).i32(0).array(3, kSome).array(4, kSome).end().b},
      {"object id used twice",
       Stream().header(1).library(2, "L").saveClass(1, 2).ref(1).i32(0).array(1, kSome).end().b},
      {"undeclared library", Stream().header(1).saveClass(1, 2).ref(3).i32(0).array(3, kSome).library(2, "L").end().b},
      {"two objects", Stream().header(1).library(2, "L").saveClass(1, 2).ref(3).i32(0).saveClass(4, 2).ref(3).i32(0)
           .array(3, kSome).end().b},
      {"highScore as Int64", patched(78, hex("09"))},
      {"member of another name", patched(51, ascii("levelComplete_"))},
      {"a null record in place of the end", Bytes(good.begin(), good.end() - 1) + hex("0A")},
      {"three members", Stream().header(1).library(2, "L").u8(5).i32(1).str("SaveData").i32(3).b + Bytes(300, 0)},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(SaveData::decode(c.bytes, &why)) << c.what;
    // A refusal has to come with a reason.
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(SaveDataTest, EveryTruncationIsRejected) {
  const Bytes good = goldenDefaultFile();
  // The longest cut, 246 bytes, lacks just the end record, so even complete data is refused
  // without it.
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(SaveData::decode(std::span(good.data(), n))) << "cut at " << n;
}

TEST(SaveDataTest, ShortArraysArePaddedWithLockedStagesAndTheNextStageToPlayStaysOpen) {
  struct Case {
    std::vector<int32_t> stored;
    std::vector<int32_t> head;  // the first entries after padding; the rest must be -1
  };
  // Missing entries become -1, with two exceptions: a locked or missing first stage becomes 0, and
  // so does the first added entry when the last stored one is 1. So {-1, 1} turns into {0, 1, 0}
  // followed by -1.
  const Case cases[] = {
      {{}, {0}},
      {{1, 1, 0}, {1, 1, 0}},
      {{-1, -1}, {0, -1}},
      // Ending at a cleared stage: the stage after it opens, as clearing it would have done.
      {std::vector<int32_t>(10, 1), [] { std::vector<int32_t> v(10, 1); v.push_back(0); return v; }()},
      {{1}, {1, 0}},
      {{1, 1, -1}, {1, 1, -1}},  // a stored entry stays as stored
      {{1, 0, 1, -1, -1}, {1, 0, 1, -1, -1}},
      {{-1, 1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SaveData d{c.stored, 10};
    d.padStages();
    ASSERT_EQ(d.levelCompleted.size(), 36u);
    for (size_t i = 0; i < 36; ++i)
      EXPECT_EQ(d.levelCompleted[i], i < c.head.size() ? c.head[i] : -1) << "entry " << i;
  }
  // A full or longer array is kept exactly as stored.
  SaveData full{std::vector<int32_t>(40, -1), 0};
  // Its first entry is -1 and stays so, unlike in the short {-1, -1} above: with 36 entries or
  // more nothing is opened.
  full.padStages();
  EXPECT_EQ(full.levelCompleted, std::vector<int32_t>(40, -1));
}

}  // namespace
