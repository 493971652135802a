#include <cstdint>
#include <vector>

#include "desktop_file/desktop_snapshot.h"
#include "desktop_file/snapshot_json.h"
#include "document/file_access.h"
#include "platform/win32_platform.h"
// The declarations above come first.
#include "platform/win32_windows.h"

namespace qv {

std::string TakeDesktopSnapshot(const SnapshotRequest& request) {
  Win32Platform os;
  SnapshotSources sources;
  // This program's windows are those of its own process.
  const DWORD self = GetCurrentProcessId();
  sources.isOwn = [self](Hwnd h) {
    DWORD process = 0;
    GetWindowThreadProcessId(reinterpret_cast<HWND>(h), &process);
    return process == self;
  };
  // The focus of the foreground window's thread: GetFocus sees only this thread's input.
  sources.focus = [] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND front = GetForegroundWindow();
    if (!front || !GetGUIThreadInfo(GetWindowThreadProcessId(front, nullptr), &info))
      return Hwnd{0};
    return reinterpret_cast<Hwnd>(info.hwndFocus);
  };
  sources.readFile = [](const std::string& path, std::size_t limit) -> std::optional<std::string> {
    std::vector<std::uint8_t> bytes;
    if (ReadFileBytes(path, bytes, limit) != ReadStatus::Ok) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
  };
  return DesktopSnapshotJson(os, request, sources);
}

}  // namespace qv
