// The trace of a run: one line per acting call, in one format whether the calls went to the
// simulated desktop (the dry run) or to the real one (a traced real run). Each call's line
// text is made here and only here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace qv {

// One acting call: when (milliseconds since the run's start), which event made it (group and
// line, both 0-based; -1 when no event did) and the call with its arguments ("SetCursorPos 10
// 20"; texts converted to UTF-8 and quoted).
struct TraceRecord {
  std::uint64_t ms;
  int group;
  int line;
  std::string call;
};

// "MS CALL", or with `withLines` "G:L MS CALL" where G and L are the group and line numbers
// as the user sees them (1-based); a call made by no event shows "-:-" there.
std::string FormatTraceLine(const TraceRecord& record, bool withLines);

// Quotes a code-page-932 text for a trace line: converted to UTF-8, in double quotes.
std::string TraceQuote(std::string_view sjis);

// The call texts, named after the calls they describe.
namespace trace_call {
std::string SetForegroundWindow(Hwnd h);
std::string AttachThreadInput(ThreadId attach, ThreadId attachTo, bool doAttach);
std::string SetWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy,
                         std::uint32_t flags);
std::string PostMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
std::string SendMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
std::string SetCursorPos(int x, int y);
std::string MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                       std::uintptr_t extraInfo);
std::string KeybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                       std::uintptr_t extraInfo);
std::string ShellExecuteA(Hwnd owner, const std::string& verb, const std::string& file,
                          const std::string& parameters, const std::string& directory,
                          int showCommand);
std::string MessageBeep(std::uint32_t type);
// With the answer the box gave.
std::string MessageBoxCall(Hwnd owner, const std::string& text, const std::string& caption,
                           std::uint32_t flags, int answer);
std::string SetClipboardText(const std::string& sjis);
std::string CreateDirectoryA(const std::string& path);
std::string CopyFileA(const std::string& from, const std::string& to, bool failIfExists);
std::string MoveFileA(const std::string& from, const std::string& to);
std::string DeleteFileA(const std::string& path);
// `from` and `to` as SHFileOperationA takes them: zero-terminated names, a second zero last.
std::string SHFileOperationA(Hwnd owner, std::uint32_t func, const std::string& from,
                             const std::string& to, std::uint16_t flags);
std::string DdeRequest(const std::string& service, const std::string& topic,
                       const std::string& item);
}  // namespace trace_call

}  // namespace qv
