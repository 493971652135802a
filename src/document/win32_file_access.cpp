// File access on Windows: paths are code-page-932 bytes, opened through their UTF-16 form;
// the save moves a complete temporary file over the target with MoveFileExW.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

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
// stays a link). Without a reparse point the path is used as it is.
std::wstring FollowLinks(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return path;
  std::wstring resolved(32768, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(h, resolved.data(), static_cast<DWORD>(resolved.size()),
                                            FILE_NAME_NORMALIZED);
  CloseHandle(h);
  if (n == 0 || n >= resolved.size()) return path;
  resolved.resize(n);
  return resolved;
}

}  // namespace

bool FileExists(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path) {
  const DWORD a = GetFileAttributesW(Wide(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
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
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return WriteStatus::Folder;
    // Moving over a read-only file is refused by Windows but not everywhere it runs.
    if (attributes & FILE_ATTRIBUTE_READONLY) return WriteStatus::ReadOnly;
  }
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
