// File access on Windows: paths are code-page-932 bytes, opened through their UTF-16 form;
// the save moves a complete temporary file over the target with MoveFileExW.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cwctype>

#include "document/file_access.h"
#include "platform/cp932.h"

namespace qv {
namespace {

std::wstring Wide(const std::string& path) {
  std::u16string w = Cp932ToUtf16(path);
  return std::wstring(w.begin(), w.end());
}

// A short name in the target's folder, so that a target name of any legal length still
// leaves room for it, and the move stays inside one volume.
std::wstring TempNameFor(const std::wstring& path) {
  static std::atomic<unsigned> counter{0};
  wchar_t name[32];
  std::swprintf(name, 32, L"~qv%06lx%02x.tmp",
                static_cast<unsigned long>((GetTickCount() ^ GetCurrentProcessId()) & 0xFFFFFF),
                counter.fetch_add(1) & 0xFF);
  const std::size_t slash = path.find_last_of(L"\\/");
  return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + name;
}

// The file a save replaces: the path itself, or the file a symbolic link leads to (the link
// stays a link). Without a reparse point the path is used as it is; a link that leads
// nowhere resolvable (a loop) gives an empty name, and the save fails.
std::wstring FollowLinks(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD e = GetLastError();
    // A link to a file not made yet makes it; anything else has no file at its end.
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? path : std::wstring();
  }
  std::wstring resolved(32768, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(h, resolved.data(), static_cast<DWORD>(resolved.size()),
                                            FILE_NAME_NORMALIZED);
  CloseHandle(h);
  if (n == 0 || n >= resolved.size()) return {};
  resolved.resize(n);
  return resolved;
}

// Removes temporary files of our own pattern ("~qv" + 8 hex digits + ".tmp") that a save
// killed before its end left in the folder, once nobody wrote to them for kStaleTempSeconds.
void RemoveStaleTempFiles(const std::wstring& target) {
  const std::size_t slash = target.find_last_of(L"\\/");
  const std::wstring folder =
      slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder + L"~qv????????.tmp").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  FILETIME nowFt;
  GetSystemTimeAsFileTime(&nowFt);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  const std::uint64_t limit = static_cast<std::uint64_t>(kStaleTempSeconds) * 10000000u;
  do {
    const std::wstring name = found.cFileName;
    bool ours = name.size() == 15 && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    for (std::size_t i = 3; ours && i < 11; ++i) ours = iswxdigit(name[i]) != 0;
    if (ours && ticks(nowFt) - ticks(found.ftLastWriteTime) >= limit)
      DeleteFileW((folder + name).c_str());
  } while (FindNextFileW(find, &found));
  FindClose(find);
}

}  // namespace

bool FileExists(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
  const DWORD a = GetFileAttributesW(Wide(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileWriteTime(const std::string& path, std::int64_t& time) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  time = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime);
  return true;
}

bool MakeFolder(const std::string& path) {
  return CreateDirectoryW(Wide(path).c_str(), nullptr) ||
         (GetLastError() == ERROR_ALREADY_EXISTS && IsFolder(path));
}

ReadStatus ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out,
                         std::size_t limit) {
  out.clear();
  if (IsFolder(path)) return ReadStatus::Folder;
  HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    return (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) ? ReadStatus::Missing
                                                                    : ReadStatus::Error;
  }
  LARGE_INTEGER size;
  if (GetFileSizeEx(h, &size) && size.QuadPart > 0)  // one allocation for the whole file
    out.reserve(std::min(static_cast<std::size_t>(size.QuadPart), limit));
  std::uint8_t buf[65536];
  ReadStatus status = ReadStatus::Ok;
  while (out.size() < limit) {
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(sizeof buf, limit - out.size()));
    DWORD got = 0;
    if (!ReadFile(h, buf, want, &got, nullptr)) {
      status = ReadStatus::Error;
      break;
    }
    if (got == 0) break;
    out.insert(out.end(), buf, buf + got);
  }
  CloseHandle(h);
  return status;
}

WriteStatus WriteFileReplacing(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::wstring target = FollowLinks(Wide(path));
  if (target.empty()) return WriteStatus::Error;
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return WriteStatus::Folder;
    // Moving over a read-only file is refused by Windows but not everywhere it runs.
    if (attributes & FILE_ATTRIBUTE_READONLY) return WriteStatus::ReadOnly;
  }
  RemoveStaleTempFiles(target);
  const std::wstring temp = TempNameFor(target);
  HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return WriteStatus::Error;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD wrote = 0;
    ok = WriteFile(h, bytes.data() + done, chunk, &wrote, nullptr) && wrote == chunk;
    done += wrote;
  }
  ok = ok && FlushFileBuffers(h);
  ok = CloseHandle(h) && ok;
  if (ok)
    ok = MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(temp.c_str());
  return ok ? WriteStatus::Ok : WriteStatus::Error;
}

}  // namespace qv
