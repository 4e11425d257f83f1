#include "foundations/SaveFile.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace {

// Far beyond any real progress (36 stages take 247 bytes); a bigger file is not ours.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The file's bytes, or nothing with the reason.
bool readAll(const fs::path& file, std::vector<uint8_t>& out, std::string& why) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) { why = "not a regular file"; return false; }
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) { why = ec.message(); return false; }
  if (size > kMaxFileSize) { why = "file of " + std::to_string(size) + " bytes"; return false; }
  File f(std::fopen(file.c_str(), "rb"));
  if (!f) { why = "cannot open it"; return false; }
  out.resize(static_cast<size_t>(size));
  const size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f.get());
  if (got != out.size() || std::fgetc(f.get()) != EOF) { why = "its size changed while reading"; return false; }
  return true;
}

}  // namespace

SaveFile::Result SaveFile::load(eng::Log& log) const {
  Result result;
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(file_, ec);
  if (st.type() == fs::file_type::not_found) return result;

  std::vector<uint8_t> bytes;
  std::string why;
  if (!ec && readAll(file_, bytes, why)) {
    if (auto data = SaveData::decode(bytes, &why)) {
      result.status = Status::Loaded;
      result.data = std::move(*data);
      return result;
    }
  } else if (ec) {
    why = ec.message();
  }

  fs::rename(file_, badFile(), ec);
  if (ec) {
    result.status = Status::Stuck;
    log.error("Save file " + file_.string() + " is unreadable (" + why + ") and could not be moved aside (" +
              ec.message() + "); playing with the defaults");
  } else {
    result.status = Status::Damaged;
    log.error("Save file " + file_.string() + " is unreadable (" + why + "); kept as " + badFile().string() +
              ", playing with the defaults");
  }
  return result;
}

bool SaveFile::save(const SaveData& data, eng::Log& log) const {
  const std::vector<uint8_t> bytes = data.encode();
  const fs::path temp = tempFile();
  auto failed = [&](const std::string& what) {
    log.error("Could not save the progress to " + file_.string() + ": " + what);
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  };

  std::error_code ec;
  if (file_.has_parent_path()) {
    fs::create_directories(file_.parent_path(), ec);
    if (ec) return failed(ec.message());
  }
  {
    File f(std::fopen(temp.c_str(), "wb"));
    if (!f) return failed("cannot create " + temp.string());
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() || std::fflush(f.get()) != 0)
      return failed("cannot write " + temp.string());
    // The bytes are with the operating system now, which is what outlives the game dying;
    // a sync to the device would cost milliseconds on every save.
    if (std::fclose(f.release()) != 0) return failed("cannot write " + temp.string());
  }
  // Atomic on the same file system: a reader sees the old file or the new one, never a mix.
  fs::rename(temp, file_, ec);
  if (ec) return failed(ec.message());
  return true;
}
