/*
 * Turns battles into the bytes of a replay file and back. A plain head carries the mark, the
 * format, the version and the size and checksum of the body, which follows compressed and holds
 * the battles in a row. The two battle functions mirror each other field by field with no tags
 * between, so a change to one needs the same in the other, and a new format number. A read past
 * the end or over a bound sets a flag that stays set, and decoding turns it into a refusal with a
 * reason.
 */
#include "replay/ReplayFile.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <span>

#include "engine/platform/StoredFile.h"

namespace replay {

namespace {

constexpr char kMagic[8] = {'B', 'R', 'S', 'T', 'R', 'P', 'L', 'Y'};
constexpr uint8_t kFormat = 1;
// Far more than any battle needs; a file claiming more is not one of ours.
constexpr uint32_t kMaxBody = 64u << 20;
constexpr uint32_t kMaxFile = 16u << 20;

class Writer {
 public:
  void byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
  void varint(uint64_t v) {
    // Seven bits a byte, lowest first, the top bit meaning that more follow: 300 becomes AC 02.
    while (v >= 0x80) {
      byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    byte(static_cast<uint8_t>(v));
  }
  // Folds the sign into the lowest bit so that small negatives stay short: 3 becomes 6 and -3
  // becomes 5.
  void signedInt(int64_t v) { varint(static_cast<uint64_t>(v) << 1 ^ static_cast<uint64_t>(v >> 63)); }
  void fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void real(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    fixed(bits, 8);
  }
  void text(const std::string& s) {
    varint(s.size());
    out += s;
  }
  std::string out;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == in_.size(); }
  uint8_t byte() {
    // Past the end it gives 0, whose clear top bit also ends a varint; ok() tells it from a real
    // 0.
    if (at_ >= in_.size()) {
      ok_ = false;
      return 0;
    }
    return static_cast<uint8_t>(in_[at_++]);
  }
  uint64_t varint() {
    uint64_t v = 0;
    // Ten bytes at most (shifts 0 to 63); a tenth that still asks for more is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = byte();
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    ok_ = false;
    return 0;
  }
  // At most max, else the file is wrong.
  uint64_t count(uint64_t max) {
    const uint64_t v = varint();
    if (v > max) ok_ = false;
    return ok_ ? v : 0;
  }
  int64_t signedInt() {
    const uint64_t v = varint();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  uint64_t fixed(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(byte()) << (8 * i);
    return v;
  }
  double real() {
    const uint64_t bits = fixed(8);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) ok_ = false;
    return d;
  }
  std::string text(size_t max) {
    const size_t n = count(max);
    if (!ok_ || in_.size() - at_ < n) {
      ok_ = false;
      return {};
    }
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }

 private:
  std::string_view in_;
  size_t at_ = 0;
  bool ok_ = true;
};

void writeBattle(Writer& w, const Battle& b) {
  w.fixed(b.seed, 8);
  w.varint(b.generators);
  w.real(b.time);
  w.real(b.unscaledTime);
  w.real(b.stepAccumulator);
  w.varint(static_cast<uint64_t>(b.frame));
  w.real(b.timeScale);
  w.varint(static_cast<uint64_t>(b.stage));
  w.varint(static_cast<uint64_t>(b.players));
  // Bit 2 says whether the map's fields follow, so the reader tests it before going on: sound on
  // and a map, with the rest off, is 1 + 4 = 5.
  w.byte(static_cast<uint8_t>(b.soundOn | b.verbs << 1 | b.map.has_value() << 2 | b.builtInFrame << 3));
  if (b.map) {
    w.varint(b.map->rows.size());
    for (const std::string& r : b.map->rows) w.text(r);
    w.varint(static_cast<uint64_t>(b.map->roster));
    w.text(b.map->label);
  }
  w.varint(b.steps.size());
  // Each frame is one number, the step code above the held bit: code 17 while held is 35. The held
  // list must be as long as the steps.
  for (size_t i = 0; i < b.steps.size(); ++i) w.varint(uint64_t{b.steps[i]} << 1 | (b.held[i] ? 1 : 0));
  w.varint(b.events.size());
  uint32_t last = 0;
  for (const Event& e : b.events) {
    // Frames are stored as the distance from the event before: 100, 100, 130 are written as 100,
    // 0, 30. Events must come in frame order, or the difference wraps round and the file is
    // refused on reading.
    w.varint(e.frame - last);
    last = e.frame;
    // Phase in the low two bits, player above: phase 2 of player 1 is 6.
    w.byte(static_cast<uint8_t>(static_cast<uint8_t>(e.phase) | e.player << 2));
    w.byte(e.call);
    w.signedInt(e.arg);
  }
  w.text(b.exit);
  w.varint(static_cast<uint64_t>(b.lastStage));
  w.signedInt(b.score);
  w.signedInt(b.score2);
  w.varint(b.kills.size());
  for (int32_t k : b.kills) w.signedInt(k);
}

bool readBattle(Reader& r, Battle& b) {
  b.seed = r.fixed(8);
  b.generators = r.varint();
  b.time = r.real();
  b.unscaledTime = r.real();
  b.stepAccumulator = r.real();
  b.frame = static_cast<int64_t>(r.count(uint64_t{1} << 40));
  b.timeScale = static_cast<float>(r.real());
  b.stage = static_cast<int32_t>(r.count(1000));
  b.players = static_cast<int32_t>(r.count(2));
  const uint8_t flags = r.byte();
  b.soundOn = flags & 1;
  b.verbs = flags & 2;
  b.builtInFrame = flags & 8;
  if (flags & 4) {
    Battle::Map m;
    const size_t rows = r.count(64);
    for (size_t i = 0; i < rows && r.ok(); ++i) m.rows.push_back(r.text(64));
    m.roster = static_cast<int32_t>(r.count(1000));
    m.label = r.text(64);
    b.map = std::move(m);
  }
  const size_t frames = r.count(uint64_t{1} << 28);
  b.steps.reserve(frames);
  b.held.reserve(frames);
  for (size_t i = 0; i < frames && r.ok(); ++i) {
    // The largest code is 200, with the held bit 401, which matches the clamp in stepCode.
    const uint64_t v = r.count(uint64_t{200} << 1 | 1);
    b.steps.push_back(static_cast<uint32_t>(v >> 1));
    b.held.push_back(v & 1);
  }
  const size_t events = r.count(uint64_t{1} << 28);
  uint64_t frame = 0;
  for (size_t i = 0; i < events && r.ok(); ++i) {
    Event e;
    frame += r.varint();
    if (frame >= frames) return false;  // a call after the last frame
    e.frame = static_cast<uint32_t>(frame);
    const uint8_t where = r.byte();
    // Checked before the cast, so that no phase outside 0 to 2 gets into the enum.
    if ((where & 3) > 2 || (where >> 2) > 2) return false;
    e.phase = static_cast<Phase>(where & 3);
    e.player = static_cast<uint8_t>(where >> 2);
    e.call = r.byte();
    e.arg = static_cast<int32_t>(r.signedInt());
    b.events.push_back(e);
  }
  b.exit = r.text(64);
  b.lastStage = static_cast<int32_t>(r.count(1000));
  b.score = static_cast<int32_t>(r.signedInt());
  b.score2 = static_cast<int32_t>(r.signedInt());
  const size_t kills = r.count(16);
  for (size_t i = 0; i < kills && r.ok(); ++i) b.kills.push_back(static_cast<int32_t>(r.signedInt()));
  return r.ok();
}

uint32_t checksum(const std::string& s) {
  return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

ReplayRead refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

uint32_t Battle::stepCode(double seconds) {
  // The exact sixtieth has its own code, since 16.67 ms would otherwise round to 17.
  if (seconds == 1.0 / 60.0) return kSixtieth;
  const long ms = std::lround(seconds * 1000);
  // Other steps go to whole milliseconds, 0 to 199, kept as 1 to 200: 0.0334 s is 33 ms, code 34,
  // which reads back as 0.033 s.
  return static_cast<uint32_t>(1 + std::max(0L, std::min(ms, 199L)));
}

double Battle::stepSeconds(uint32_t code) { return code == kSixtieth ? 1.0 / 60.0 : (code - 1) / 1000.0; }

std::string ReplayFile::encode() const {
  Writer body;
  body.varint(battles.size());
  for (const Battle& b : battles) writeBattle(body, b);
  // Holds the worst-case room going in and the true length coming out, to which packed is then
  // cut.
  uLongf packedSize = compressBound(static_cast<uLong>(body.out.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(body.out.data()),
            static_cast<uLong>(body.out.size()), Z_BEST_COMPRESSION);
  packed.resize(packedSize);
  Writer w;
  w.out.append(kMagic, sizeof kMagic);
  w.byte(kFormat);
  w.text(version);
  w.fixed(body.out.size(), 4);
  w.fixed(checksum(body.out), 4);
  w.text(packed);
  return w.out;
}

ReplayRead ReplayFile::decode(const std::string& bytes) {
  if (bytes.size() < sizeof kMagic || bytes.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
    return refuse("not a replay of this game");
  Reader r(std::string_view(bytes).substr(sizeof kMagic));
  const uint8_t format = r.byte();
  // Tested before the rest is read, as another format may lay it out differently. A file that ends
  // right after the mark goes on to the damaged case.
  if (r.ok() && format != kFormat)
    return refuse("a replay in format " + std::to_string(format) + ", which this game does not read");
  ReplayFile f;
  f.version = r.text(32);
  const auto size = static_cast<uint32_t>(r.fixed(4));
  const auto sum = static_cast<uint32_t>(r.fixed(4));
  const std::string packed = r.text(kMaxFile);
  // Bytes after the packed body are refused as well, and the claimed size is bounded before memory
  // is taken for it.
  if (!r.ok() || !r.atEnd() || size > kMaxBody) return refuse("the replay is damaged (cut short or changed)");
  std::string body(size, '\0');
  uLongf got = size;
  // got goes in as the room and comes out as the bytes unpacked: a longer body fails the call, a
  // shorter one leaves got below size.
  if (uncompress(reinterpret_cast<Bytef*>(body.data()), &got, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK ||
      got != size || checksum(body) != sum)
    return refuse("the replay is damaged (its checksum does not match)");
  Reader b(body);
  const size_t battles = b.count(1u << 16);
  for (size_t i = 0; i < battles && b.ok(); ++i) {
    Battle battle;
    if (!readBattle(b, battle)) return refuse("the replay is damaged (a battle does not read)");
    f.battles.push_back(std::move(battle));
  }
  // Bytes left over mean that the fields were read out of step.
  if (!b.ok() || !b.atEnd()) return refuse("the replay is damaged (a battle does not read)");
  return {std::move(f), {}};
}

ReplayRead ReplayFile::load(const std::string& path) {
  const eng::StoredFile::Contents c = eng::StoredFile(path).read(kMaxFile);
  using Status = eng::StoredFile::Contents::Status;
  if (c.status == Status::Missing) return refuse("no replay at \"" + path + "\"");
  if (c.status == Status::Oversized) return refuse("\"" + path + "\" is too big for a replay");
  if (c.status == Status::CannotRead) return refuse("cannot read \"" + path + "\": " + c.why);
  return decode(std::string(c.bytes.begin(), c.bytes.end()));
}

bool ReplayFile::save(const std::string& path) const {
  const std::string bytes = encode();
  std::string why;
  return eng::StoredFile(path).write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), why);
}

}  // namespace replay
