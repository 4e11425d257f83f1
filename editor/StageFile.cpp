/*
 * Turns stage files into rows of cells and back, choosing between map text and picture by the
 * file's extension. The readers return a StageFile whose ok is set only after their checks have
 * passed, and otherwise one carrying the reason. The writers both go through replaceFile and
 * return an empty string on success. Only the text form carries the roster; a stage read from a
 * picture has roster 0.
 */
#include "editor/StageFile.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "battlefield/ReadPixcel.h"
#include "editor/RosterLine.h"
#include "engine/platform/Image.h"

namespace editor {

namespace fs = std::filesystem;
namespace {

constexpr int N = battlefield::kMapSize;

StageFile failed(std::string why) {
  StageFile f;
  f.why = std::move(why);
  return f;
}

// Written beside the file and then moved over it, so that a save cut short leaves the old
// file whole.
template <class WriteTo>
std::string replaceFile(const fs::path& file, WriteTo write) {
  std::error_code ec;
  // An error here is not reported by itself: without the folder the write below fails, and that
  // gives the message.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  // The suffix is added to the full name, so the temporary file lies in the same folder and the
  // rename need not cross file systems.
  temp += ".saving";
  if (!write(temp)) {
    fs::remove(temp, ec);
    return "cannot write " + file.string();
  }
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    return "cannot write " + file.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace

StageFile::Kind StageFile::kindOf(const fs::path& file) {
  std::string ext = file.extension().string();
  // Only ASCII capitals are lowered, so ".PNG" counts as a picture whatever the locale.
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == ".png" ? Kind::Picture : Kind::Text;
}

int StageFile::pictureStage(const fs::path& file) {
  const std::string stem = file.stem().string();
  // The name for stage 0 without its last character serves as the prefix, which keeps this in step
  // with pictureName.
  const std::string prefix = ReadPixcel::pictureName(0).substr(0, ReadPixcel::pictureName(0).size() - 1);
  if (stem.size() <= prefix.size() || stem.compare(0, prefix.size(), prefix) != 0) return 0;
  int n = 0;
  const char* first = stem.data() + prefix.size();
  const char* last = stem.data() + stem.size();
  const auto [end, ec] = std::from_chars(first, last, n);
  // With the prefix removed, "12" gives 12, while "12b" leaves characters over and "-3" is not
  // positive, so both give 0.
  return ec == std::errc() && end == last && n > 0 ? n : 0;
}

StageFile StageFile::readText(const fs::path& file) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) return failed("cannot read " + file.string());
  // Checked before the file is opened, so that an oversized one is never loaded into memory.
  if (size > kMaxTextBytes) return failed(file.string() + " is too large for a map text");
  std::ifstream in(file, std::ios::binary);
  if (!in) return failed("cannot read " + file.string());
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();

  const battlefield::MapText map = battlefield::MapText::parse(text);
  if (!map.unknown.empty()) return failed(map.unknownReport(file.filename().string()));
  if (map.shortLines > 0 || map.missingRows > 0)
    return failed(file.filename().string() + ": " + std::to_string(map.shortLines) + " short lines and " +
                  std::to_string(map.missingRows) + " missing rows");
  StageFile out;
  out.ok = true;
  out.rows = map.rows;
  // The roster line, where this game writes it: the first line after the map.
  out.roster = rosterOf(text);
  return out;
}

StageFile StageFile::readPicture(const fs::path& file, int stage) {
  std::string why;
  const auto img = eng::Image::loadPng(file, &why);
  if (!img) return failed("cannot read the picture " + file.string() + ": " + why);
  const int side = N * ReadPixcel::x;
  if (img->width != side || img->height != side)
    return failed(file.string() + " is " + std::to_string(img->width) + " x " + std::to_string(img->height) +
                  " pixels, not " + std::to_string(side) + " x " + std::to_string(side));
  StageFile out;
  out.ok = true;
  // As the converter reads it: the middle pixel of each block, rows counted from the bottom.
  for (int n = N - 1; n >= 0; --n) {
    // n counts from the bottom and the rows from the top: n = 25 fills row 0. With 8-pixel blocks,
    // its cell i = 2 is sampled at x = 20, 204 pixels up.
    std::string& row = out.rows[static_cast<size_t>(N - 1 - n)];
    row.clear();
    for (int i = 0; i < N; ++i)
      row += ReadPixcel::cellFor(img->pixelFromBottom(ReadPixcel::x * i + ReadPixcel::x / 2,
                                                      ReadPixcel::x * n + ReadPixcel::x / 2),
                                 stage, i, n);
  }
  return out;
}

StageFile StageFile::read(const fs::path& file) {
  if (!fs::exists(file)) return failed("no file " + file.string());
  return kindOf(file) == Kind::Picture ? readPicture(file, pictureStage(file)) : readText(file);
}

std::string StageFile::text(const Rows& rows, int32_t roster) {
  std::string out;
  for (const std::string& row : rows) out += row + "\n";
  out += rosterLine(roster);
  return out;
}

std::string StageFile::writeText(const fs::path& file, const Rows& rows, int32_t roster) {
  const std::string body = text(rows, roster);
  return replaceFile(file, [&](const fs::path& to) {
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << body;
    // Closed before the state is asked for, as closing flushes the buffer and a full disk may show
    // only then. It also releases the file before the rename.
    out.close();
    return !out.fail();
  });
}

std::string StageFile::writePicture(const fs::path& file, const Rows& rows) {
  const int cell = ReadPixcel::x;
  eng::Image img;
  img.width = img.height = N * cell;
  img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 255);
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      // A cell without a paint colour of its own is drawn black.
      const auto rgb = ReadPixcel::paintColour(rows[r][c]).value_or(std::array<uint8_t, 3>{0, 0, 0});
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) img.setPixel(c * cell + x, r * cell + y, rgb[0], rgb[1], rgb[2]);
    }
  return replaceFile(file, [&](const fs::path& to) { return img.savePng(to); });
}

std::string StageFile::write(const fs::path& file, const Rows& rows, int32_t roster) {
  return kindOf(file) == Kind::Picture ? writePicture(file, rows) : writeText(file, rows, roster);
}

char StageFile::lostInPicture(const Rows& rows, int stage) {
  // White reads back as ice on an ice stage and as steel elsewhere, so only the other kind of the
  // two has to be looked for.
  const char lost = ReadPixcel::isIceStage(stage) ? 'Q' : 'i';
  for (const std::string& row : rows)
    if (row.find(lost) != std::string::npos) return lost;
  return 0;
}

}  // namespace editor
