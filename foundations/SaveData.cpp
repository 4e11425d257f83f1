#include "foundations/SaveData.h"

#include <bit>
#include <cstring>
#include <map>
#include <string_view>

namespace {

// Record and type codes of the format.
enum Record : uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithMembersAndTypes = 5,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kArraySinglePrimitive = 15,
};
enum BinaryType : uint8_t { kPrimitive = 0, kPrimitiveArray = 7 };
constexpr uint8_t kInt32 = 8;  // PrimitiveTypeEnum

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kArrayId = 3;
constexpr std::string_view kLibraryName = "Brastovel";
constexpr std::string_view kClassName = "SaveData";
constexpr std::string_view kLevelsMember = "levelCompleted";
constexpr std::string_view kScoreMember = "highScore";

class Writer {
 public:
  explicit Writer(size_t reserve) { out_.reserve(reserve); }
  void byte(uint8_t b) { out_.push_back(b); }
  void int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<uint8_t>(u >> shift));
  }
  // LengthPrefixedString: the UTF-8 length in 7-bit groups, low group first, then the bytes.
  void string(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t group = n & 0x7F;
      n >>= 7;
      byte(n ? static_cast<uint8_t>(group | 0x80) : group);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }
  std::vector<uint8_t> take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

// Reads with every length checked against the bytes left; the first fault sticks.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  bool fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  size_t left() const { return in_.size() - pos_; }

  uint8_t byte() {
    if (!need(1)) return 0;
    return in_[pos_++];
  }
  int32_t int32() {
    if (!need(4)) return 0;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  std::string string() {
    uint32_t n = 0;
    for (int i = 0;; ++i) {
      const uint8_t b = byte();
      if (!ok()) return {};
      // At most five groups, and the fifth may carry only the top bits of a 31-bit length.
      if (i == 4 && b > 0x07) { fail("string length out of range"); return {}; }
      n |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (!need(n)) return {};
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  // Int32 values of an array, after checking the length against the bytes left.
  bool int32s(int32_t count, std::vector<int32_t>& out) {
    if (count < 0) return fail("negative array length");
    if (static_cast<uint64_t>(count) * 4 > left()) return fail("array longer than the file");
    out.resize(static_cast<size_t>(count));
    if (count) std::memcpy(out.data(), in_.data() + pos_, static_cast<size_t>(count) * 4);
    // The format is little-endian, like every platform this game runs on.
    static_assert(std::endian::native == std::endian::little);
    pos_ += static_cast<size_t>(count) * 4;
    return true;
  }

 private:
  bool need(uint64_t n) {
    if (!ok()) return false;
    if (n > left()) return fail("file ends inside a record");
    return true;
  }
  std::span<const uint8_t> in_;
  size_t pos_ = 0;
  std::string error_;
};

// What the stream says about the one object graph we accept: a SaveData whose array is
// either written in place or referenced by id, objects and libraries in any order.
struct Graph {
  std::map<int32_t, std::string> libraries;
  std::map<int32_t, std::vector<int32_t>> arrays;
  bool hasClass = false;
  int32_t classId = 0;
  int32_t classLibrary = 0;
  enum class Levels { Null, Inline, Reference } levels = Levels::Null;
  int32_t levelsId = 0;  // the array's object id, in place or referenced
  int32_t highScore = 0;
};

bool readLibrary(Reader& r, Graph& g) {
  const int32_t id = r.int32();
  std::string name = r.string();
  if (!r.ok()) return false;
  if (!g.libraries.emplace(id, std::move(name)).second) return r.fail("library id used twice");
  return true;
}

bool readArray(Reader& r, Graph& g, int32_t* idOut) {
  const int32_t id = r.int32();
  const int32_t length = r.int32();
  const uint8_t type = r.byte();
  if (!r.ok()) return false;
  if (id == 0) return r.fail("object id 0");
  if (type != kInt32) return r.fail("array of another primitive type");
  if (g.arrays.count(id) || (g.hasClass && g.classId == id)) return r.fail("object id used twice");
  std::vector<int32_t> values;
  if (!r.int32s(length, values)) return false;
  g.arrays.emplace(id, std::move(values));
  if (idOut) *idOut = id;
  return true;
}

// The value of "levelCompleted": a reference, null, or the array itself, any of them
// possibly preceded by the library record the format allows in front of a member.
bool readLevelsValue(Reader& r, Graph& g) {
  for (;;) {
    const uint8_t type = r.byte();
    if (!r.ok()) return false;
    switch (type) {
      case kBinaryLibrary:
        if (!readLibrary(r, g)) return false;
        continue;
      case kMemberReference:
        g.levels = Graph::Levels::Reference;
        g.levelsId = r.int32();
        return r.ok();
      case kObjectNull:
        g.levels = Graph::Levels::Null;
        return true;
      case kArraySinglePrimitive:
        g.levels = Graph::Levels::Inline;
        return readArray(r, g, &g.levelsId);
      default:
        return r.fail("unexpected record " + std::to_string(type) + " as a member value");
    }
  }
}

bool readClass(Reader& r, Graph& g) {
  if (g.hasClass) return r.fail("a second class record");
  g.classId = r.int32();
  const std::string name = r.string();
  const int32_t memberCount = r.int32();
  if (!r.ok()) return false;
  if (name != kClassName) return r.fail("class \"" + name + "\" instead of " + std::string(kClassName));
  if (g.classId == 0 || g.arrays.count(g.classId)) return r.fail("bad object id of the class");
  if (memberCount != 2) return r.fail("class with " + std::to_string(memberCount) + " members");
  g.hasClass = true;

  // Members may come in either order; each must have the type we store.
  std::string names[2];
  for (auto& n : names) n = r.string();
  uint8_t binaryTypes[2];
  for (auto& t : binaryTypes) t = r.byte();
  uint8_t primitiveTypes[2];
  for (auto& t : primitiveTypes) t = r.byte();  // both member kinds carry a PrimitiveTypeEnum
  g.classLibrary = r.int32();
  if (!r.ok()) return false;

  int levelsAt = -1;
  for (int i = 0; i < 2; ++i) {
    if (names[i] == kLevelsMember && levelsAt < 0 && binaryTypes[i] == kPrimitiveArray &&
        primitiveTypes[i] == kInt32) {
      levelsAt = i;
    } else if (!(names[i] == kScoreMember && binaryTypes[i] == kPrimitive && primitiveTypes[i] == kInt32)) {
      return r.fail("unexpected member \"" + names[i] + "\" or member type");
    }
  }
  if (levelsAt < 0 || names[0] == names[1]) return r.fail("members are not levelCompleted and highScore");
  if (!g.libraries.count(g.classLibrary)) return r.fail("class of an undeclared library");

  for (int i = 0; i < 2; ++i) {
    if (i == levelsAt) {
      if (!readLevelsValue(r, g)) return false;
    } else {
      g.highScore = r.int32();
      if (!r.ok()) return false;
    }
  }
  return true;
}

}  // namespace

SaveData SaveData::defaults() {
  SaveData d;
  d.levelCompleted.assign(kStages, kLocked);
  d.levelCompleted[0] = kOpen;
  return d;
}

void SaveData::padStages() {
  const size_t stored = levelCompleted.size();
  if (stored >= static_cast<size_t>(kStages)) return;
  levelCompleted.resize(kStages, kLocked);
  if (levelCompleted[0] == kLocked) levelCompleted[0] = kOpen;
  // Clearing a stage opens the next one; a file that ends at a cleared stage never had the
  // entry to open.
  for (size_t k = stored; k-- > 0;)
    if (levelCompleted[k] == kCompleted) {
      if (k + 1 >= stored) levelCompleted[k + 1] = kOpen;
      break;
    }
}

std::vector<uint8_t> SaveData::encode() const {
  Writer w(128 + levelCompleted.size() * 4);

  w.byte(kSerializedStreamHeader);
  w.int32(kRootId);
  w.int32(-1);  // header id: no remoting headers
  w.int32(1);   // major version
  w.int32(0);   // minor version

  w.byte(kBinaryLibrary);
  w.int32(kLibraryId);
  w.string(kLibraryName);

  w.byte(kClassWithMembersAndTypes);
  w.int32(kRootId);
  w.string(kClassName);
  w.int32(2);
  w.string(kLevelsMember);
  w.string(kScoreMember);
  w.byte(kPrimitiveArray);
  w.byte(kPrimitive);
  w.byte(kInt32);
  w.byte(kInt32);
  w.int32(kLibraryId);
  w.byte(kMemberReference);
  w.int32(kArrayId);
  w.int32(highScore);

  w.byte(kArraySinglePrimitive);
  w.int32(kArrayId);
  w.int32(static_cast<int32_t>(levelCompleted.size()));
  w.byte(kInt32);
  for (int32_t v : levelCompleted) w.int32(v);

  w.byte(kMessageEnd);
  return w.take();
}

std::optional<SaveData> SaveData::decode(std::span<const uint8_t> bytes, std::string* why) {
  Reader r(bytes);
  auto failed = [&](std::string reason) -> std::optional<SaveData> {
    if (why) *why = r.ok() ? std::move(reason) : r.error();
    return std::nullopt;
  };

  if (bytes.empty()) return failed("empty file");
  if (r.byte() != kSerializedStreamHeader) return failed("no serialization header");
  const int32_t rootId = r.int32();
  r.int32();  // header id
  const int32_t major = r.int32();
  const int32_t minor = r.int32();
  if (!r.ok()) return failed({});
  if (major != 1 || minor != 0) return failed("format version " + std::to_string(major) + "." + std::to_string(minor));

  Graph g;
  for (bool end = false; !end;) {
    const uint8_t type = r.byte();
    if (!r.ok()) return failed({});
    switch (type) {
      case kBinaryLibrary: readLibrary(r, g); break;
      case kClassWithMembersAndTypes: readClass(r, g); break;
      case kArraySinglePrimitive: readArray(r, g, nullptr); break;
      case kMessageEnd: end = true; break;
      default: return failed("unexpected record " + std::to_string(type));
    }
    if (!r.ok()) return failed({});
  }

  if (!g.hasClass) return failed("no SaveData object");
  if (g.classId != rootId) return failed("the root object is not the SaveData");
  SaveData data;
  data.highScore = g.highScore;
  if (g.levels != Graph::Levels::Null) {
    auto it = g.arrays.find(g.levelsId);
    if (it == g.arrays.end()) return failed("levelCompleted refers to a missing object");
    data.levelCompleted = std::move(it->second);
    g.arrays.erase(it);
  }
  if (!g.arrays.empty()) return failed("objects that belong to no SaveData");
  return data;
}
