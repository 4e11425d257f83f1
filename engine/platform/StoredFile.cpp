#include "engine/platform/StoredFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/Storage.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

std::string errnoText() { return std::strerror(errno); }

// Waits for a folder's entries (a rename into it) to reach the disk. Some file systems
// cannot sync a folder; the rename has happened either way.
void syncFolder(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int openTemp(const fs::path& temp) {
  // Never through a link: the temporary name is ours, whatever sits there is stale.
  return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
}

}  // namespace

fs::path StoredFile::badFile(int age) const {
  return withSuffix(age == 0 ? std::string(".bad") : ".bad." + std::to_string(age));
}

StoredFile::Contents StoredFile::read(std::uintmax_t maxSize) const {
  Contents c;
  auto cannot = [&](std::string why) {
    c.status = Contents::Status::CannotRead;
    c.why = std::move(why);
    return c;
  };
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(file_, ec);
  if (link.type() == fs::file_type::not_found) return c;
  if (ec) return cannot(ec.message());
  const fs::file_status target = fs::status(file_, ec);
  if (target.type() == fs::file_type::not_found) return cannot("a link to nothing");
  if (target.type() == fs::file_type::directory) return cannot("a folder stands in its place");
  if (ec) return cannot(ec.message());
  if (target.type() != fs::file_type::regular) return cannot("not a regular file");

  // Non-blocking, so that a pipe swapped in meanwhile cannot hang the game.
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return cannot("cannot open it: " + errnoText());
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return cannot("not a regular file");
  }
  if (static_cast<std::uintmax_t>(st.st_size) > maxSize) {
    ::close(fd);
    c.status = Contents::Status::Oversized;
    c.why = "a file of " + std::to_string(st.st_size) + " bytes";
    return c;
  }
  // Up to one byte past the limit, in case the file grows while it is read.
  c.bytes.resize(static_cast<size_t>(maxSize) + 1);
  size_t got = 0;
  while (got < c.bytes.size()) {
    const ssize_t n = ::read(fd, c.bytes.data() + got, c.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string why = "cannot read it: " + errnoText();
      ::close(fd);
      c.bytes.clear();
      return cannot(why);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got > maxSize) {
    c.bytes.clear();
    c.status = Contents::Status::Oversized;
    c.why = "a file of more than " + std::to_string(maxSize) + " bytes";
    return c;
  }
  c.bytes.resize(got);
  c.bytes.shrink_to_fit();
  c.status = Contents::Status::Read;
  return c;
}

bool StoredFile::write(std::span<const uint8_t> bytes, std::string& why) const {
  std::error_code ec;
  if (file_.has_parent_path()) {
    fs::create_directories(file_.parent_path(), ec);
    if (ec) {
      why = "cannot create the folder " + file_.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  fs::path temp = tempFile();
  int fd = openTemp(temp);
  if (fd < 0) {
    // A stale file, link or empty folder left at the name by an earlier failure.
    fs::remove(temp, ec);
    fd = openTemp(temp);
  }
  if (fd < 0) {
    // Something that cannot be cleared (a folder with files in it): another name.
    std::string unique = withSuffix(".tmp.XXXXXX").string();
    fd = ::mkostemp(unique.data(), O_CLOEXEC);
    if (fd >= 0) {
      ::fchmod(fd, 0644);
      temp = unique;
    }
  }
  if (fd < 0) {
    why = "cannot create a temporary file beside it: " + errnoText();
    return false;
  }
  auto failed = [&](std::string what) {
    why = std::move(what);
    ::unlink(temp.c_str());
    return false;
  };
  if (!writeAll(fd, bytes)) {
    const std::string what = "cannot write " + temp.string() + ": " + errnoText();
    ::close(fd);
    return failed(what);
  }
  // On the disk before the rename: otherwise a power cut could leave the new name on a
  // file whose bytes never arrived.
  if (::fsync(fd) != 0) {
    const std::string what = "cannot write " + temp.string() + " to the disk: " + errnoText();
    ::close(fd);
    return failed(what);
  }
  if (::close(fd) != 0) return failed("cannot write " + temp.string() + ": " + errnoText());
  // Atomic on one file system: a reader sees the old file or the new one.
  if (::rename(temp.c_str(), file_.c_str()) != 0)
    return failed("cannot replace " + file_.string() + ": " + errnoText());
  syncFolder(file_);
  storageWritten();
  return true;
}

bool StoredFile::keepAside(std::string& why) const {
  std::error_code ec;
  auto present = [&](const fs::path& p) {
    std::error_code ignored;
    return fs::symlink_status(p, ignored).type() != fs::file_type::not_found;
  };
  const fs::path oldest = badFile(kBadKept - 1);
  if (present(oldest)) {
    fs::remove(oldest, ec);
    if (ec) {
      why = "cannot make room by removing " + oldest.string() + ": " + ec.message();
      return false;
    }
  }
  for (int age = kBadKept - 2; age >= 0; --age) {
    if (!present(badFile(age))) continue;
    fs::rename(badFile(age), badFile(age + 1), ec);
    if (ec) {
      why = "cannot move " + badFile(age).string() + " back: " + ec.message();
      return false;
    }
  }
  fs::rename(file_, badFile(), ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  syncFolder(file_);
  storageWritten();
  return true;
}

}  // namespace eng
