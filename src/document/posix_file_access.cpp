// File access on POSIX systems: the save is a rename(2) of a complete temporary file.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "document/file_access.h"

namespace qv {
namespace {

// A size limit (ulimit -f) would otherwise kill the process in the middle of a save and
// leave the temporary file behind; ignored, the write fails with EFBIG and is reported.
// A handler the program installed itself is left alone.
void IgnoreFileSizeSignal() {
  static const bool done = [] {
    struct sigaction now {};
    if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
      ::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)done;
}

// The file a save replaces: the path itself, or what its symbolic links lead to (the links
// stay links). A link loop ends the walk at the last name reached, where the save fails.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) break;
    target.resize(static_cast<std::size_t>(n));
    if (target[0] != '/') {
      const std::size_t slash = path.rfind('/');
      target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
    }
    path = std::move(target);
  }
  return path;
}

// A short name in the target's folder, so that a target name of any legal length (up to
// 255 bytes) still leaves room for it, and the final rename stays inside one file system.
std::string TempNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  char name[32];
  std::snprintf(name, sizeof name, ".qv%06x%02x.tmp", rd() & 0xFFFFFFu,
                counter.fetch_add(1) & 0xFFu);
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

// A file nobody may write by its mode (the counterpart of the read-only attribute, which
// holds even for root) or that this process may not write.
bool ReadOnly(const std::string& path, const struct stat& st) {
  return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

ReadStatus ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out,
                         std::size_t limit) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Error;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    return folder ? ReadStatus::Folder : ReadStatus::Error;
  }
  if (S_ISREG(st.st_mode))  // one allocation for the whole file
    out.reserve(std::min(static_cast<std::size_t>(st.st_size), limit));
  std::uint8_t buf[65536];
  ReadStatus status = ReadStatus::Ok;
  while (out.size() < limit) {
    std::size_t want = std::min(sizeof buf, limit - out.size());
    ssize_t n = ::read(fd, buf, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      status = ReadStatus::Error;
      break;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return status;
}

WriteStatus WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes) {
  IgnoreFileSizeSignal();
  const std::string target = FollowLinks(path);
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return WriteStatus::Folder;
  // A device, pipe or socket is never replaced by a file (think of /dev/null and root).
  if (exists && !S_ISREG(old.st_mode)) return WriteStatus::Error;
  if (exists && ReadOnly(target, old)) return WriteStatus::ReadOnly;
  const std::string temp = TempNameFor(target);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return WriteStatus::Error;
  if (exists) ::fchmod(fd, old.st_mode & 07777);
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok ? WriteStatus::Ok : WriteStatus::Error;
}

}  // namespace qv
