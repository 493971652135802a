// File access on POSIX systems: the save is a rename(2) of a complete temporary file, made
// unnamed (O_TMPFILE) and linked in only once complete where the file system allows.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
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

// The folder part of a path, with its slash ("" for a bare name).
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A short name in the target's folder, so that a target name of any legal length (up to
// 255 bytes) still leaves room for it, and the final rename stays inside one file system.
// The pattern is ".qv" + 8 hex digits + ".tmp"; IsOurTempName knows it.
std::string TempNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  char name[32];
  std::snprintf(name, sizeof name, ".qv%06x%02x.tmp", rd() & 0xFFFFFFu,
                counter.fetch_add(1) & 0xFFu);
  return FolderOf(path) + name;
}

bool IsOurTempName(const char* name) {
  if (std::strlen(name) != 15 || std::strncmp(name, ".qv", 3) != 0 ||
      std::strcmp(name + 11, ".tmp") != 0)
    return false;
  for (int i = 3; i < 11; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Removes temporary files of our own pattern that a save killed before its end (power loss,
// kill -9) left in the folder. Only files untouched for kStaleTempSeconds go: a save still
// writing keeps its file's time current.
void RemoveStaleTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const time_t now = ::time(nullptr);
  while (const dirent* e = ::readdir(dir)) {
    if (!IsOurTempName(e->d_name)) continue;
    const std::string path = folder + e->d_name;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        now - st.st_mtime >= kStaleTempSeconds)
      ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// Makes the rename durable: the folder's entry is flushed as well as the file.
// File systems that cannot flush a folder say EINVAL; that is no failure of the save.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  ::close(fd);
  return ok;
}

// The file a save replaces: the path itself, or what its symbolic links lead to (the links
// stay links). A loop, or a chain too long to follow, leads to no file: nullopt, and the
// save fails rather than put a plain file in place of a link.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(n));
    if (target[0] != '/') target = FolderOf(path) + target;
    path = std::move(target);
  }
  return std::nullopt;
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

enum class Unnamed { Linked, Failed, Unavailable };

// Writes the file unnamed in `folder` and links it in as `temp` only once it is complete and
// flushed, so that a save killed while writing leaves nothing behind. Unavailable where the
// file system has no unnamed files or the link cannot be made (no /proc): the caller writes
// a named temporary file instead. `mode` 0 keeps the default permissions.
Unnamed WriteUnnamed(const std::string& folder, const std::string& temp,
                     std::span<const std::uint8_t> bytes, mode_t mode) {
  const int fd =
      ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return Unnamed::Unavailable;
  if (mode) ::fchmod(fd, mode);
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    ::close(fd);
    return Unnamed::Failed;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    const int error = errno;
    ::close(fd);
    return error == ENOSPC || error == EDQUOT || error == EIO ? Unnamed::Failed
                                                              : Unnamed::Unavailable;
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    return Unnamed::Failed;
  }
  return Unnamed::Linked;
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

bool FileWriteTime(const std::string& path, std::int64_t& time) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  time = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

bool MakeFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && IsFolder(path));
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
  const std::optional<std::string> followed = FollowLinks(path);
  if (!followed) return WriteStatus::Error;
  const std::string& target = *followed;
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return WriteStatus::Folder;
  // A device, pipe or socket is never replaced by a file (think of /dev/null and root).
  if (exists && !S_ISREG(old.st_mode)) return WriteStatus::Error;
  if (exists && ReadOnly(target, old)) return WriteStatus::ReadOnly;
  const std::string folder = FolderOf(target);
  RemoveStaleTempFiles(folder);
  const std::string temp = TempNameFor(target);
  const mode_t mode = exists ? old.st_mode & 07777 : 0;
  Unnamed unnamed = WriteUnnamed(folder, temp, bytes, mode);
  if (unnamed == Unnamed::Failed) return WriteStatus::Error;
  if (unnamed == Unnamed::Unavailable) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return WriteStatus::Error;
    if (mode) ::fchmod(fd, mode);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
      ::unlink(temp.c_str());
      return WriteStatus::Error;
    }
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return WriteStatus::Error;
  }
  return SyncFolder(folder) ? WriteStatus::Ok : WriteStatus::Error;
}

}  // namespace qv
