/*
 * Builds the text of every acting call's trace line, and the final "MS CALL" line around it, so
 * the simulated desktop and the tracing wrapper write identical lines. Numbers are written in
 * decimal with std::to_string, and handles and other pointer-sized values go through the same
 * signed 64-bit conversion. Every text argument goes through TraceQuote, which converts code page
 * 932 to UTF-8 and wraps it in double quotes. The trace_call functions only format: stamping a
 * line with a time and an event, and deciding where it goes, is left to their callers.
 */
#include "platform/trace_lines.h"

#include <vector>

#include "platform/cp932.h"

namespace qv {
namespace {

std::string Num(std::int64_t v) {
  return std::to_string(v);
}
// Handles and unsigned pointer-sized values such as wParam are printed through the same signed
// 64-bit conversion as every other number.
std::string Handle(Hwnd h) {
  return Num(static_cast<std::int64_t>(h));
}

// The names of a zero-terminated list, each quoted, each after a space.
std::string QuotedNames(const std::string& list) {
  std::string out;
  std::size_t i = 0;
  // Stops at the end of the string or at an empty name, which is the second zero of a
  // double-terminated list. For "a\0b\0\0": i=0, z=1 adds ` "a"`, i=2; z=3 adds ` "b"`, i=4;
  // list[4] is zero, so the loop ends. A list with no final zero takes its last name up to the
  // end, and an empty list gives "".
  while (i < list.size() && list[i] != '\0') {
    std::size_t z = list.find('\0', i);
    // A last name with no zero after it runs to the end of the string. Then i becomes size+1,
    // which ends the loop.
    if (z == std::string::npos) z = list.size();
    out += " " + TraceQuote(std::string_view(list).substr(i, z - i));
    i = z + 1;
  }
  return out;
}

}  // namespace

std::string FormatTraceLine(const TraceRecord& r, bool withLines) {
  std::string out;
  if (withLines)
    out = r.group < 0 || r.line < 0 ? "-:- " : Num(r.group + 1) + ":" + Num(r.line + 1) + " ";
  return out + Num(static_cast<std::int64_t>(r.ms)) + " " + r.call;
}

std::string TraceQuote(std::string_view sjis) {
  return "\"" + Cp932ToUtf8(sjis) + "\"";
}

namespace trace_call {

std::string SetForegroundWindow(Hwnd h) {
  return "SetForegroundWindow " + Handle(h);
}
std::string AttachThreadInput(ThreadId attach, ThreadId attachTo, bool doAttach) {
  // The flag is written as 1 or 0, so every argument on the line is a number.
  return "AttachThreadInput " + Num(attach) + " " + Num(attachTo) + " " + Num(doAttach ? 1 : 0);
}
std::string SetWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy,
                         std::uint32_t flags) {
  return "SetWindowPos " + Handle(h) + " " + Handle(insertAfter) + " " + Num(x) + " " + Num(y) +
         " " + Num(cx) + " " + Num(cy) + " " + Num(flags);
}
std::string PostMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  // wParam is unsigned, so it goes through Handle. lParam is signed and goes straight to Num.
  return "PostMessageA " + Handle(h) + " " + Num(msg) + " " + Handle(wParam) + " " + Num(lParam);
}
std::string SendMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  return "SendMessageA " + Handle(h) + " " + Num(msg) + " " + Handle(wParam) + " " + Num(lParam);
}
std::string SetCursorPos(int x, int y) {
  return "SetCursorPos " + Num(x) + " " + Num(y);
}
std::string MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                       std::uintptr_t extraInfo) {
  return "mouse_event " + Num(flags) + " " + Num(dx) + " " + Num(dy) + " " + Num(data) + " " +
         Handle(extraInfo);
}
std::string KeybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                       std::uintptr_t extraInfo) {
  return "keybd_event " + Num(vk) + " " + Num(scan) + " " + Num(flags) + " " + Handle(extraInfo);
}
std::string ShellExecuteA(Hwnd owner, const std::string& verb, const std::string& file,
                          const std::string& parameters, const std::string& directory,
                          int showCommand) {
  return "ShellExecuteA " + Handle(owner) + " " + TraceQuote(verb) + " " + TraceQuote(file) + " " +
         TraceQuote(parameters) + " " + TraceQuote(directory) + " " + Num(showCommand);
}
std::string MessageBeep(std::uint32_t type) {
  return "MessageBeep " + Num(type);
}
std::string MessageBoxCall(Hwnd owner, const std::string& text, const std::string& caption,
                           std::uint32_t flags, int answer) {
  // The answer follows " -> ", so the line records what the box returned as well as what it was
  // asked.
  return "MessageBox " + Handle(owner) + " " + TraceQuote(text) + " " + TraceQuote(caption) + " " +
         Num(flags) + " -> " + Num(answer);
}
std::string SetClipboardText(const std::string& sjis) {
  return "SetClipboardText " + TraceQuote(sjis);
}
std::string CreateDirectoryA(const std::string& path) {
  return "CreateDirectoryA " + TraceQuote(path);
}
std::string CopyFileA(const std::string& from, const std::string& to, bool failIfExists) {
  return "CopyFileA " + TraceQuote(from) + " " + TraceQuote(to) + " " + Num(failIfExists ? 1 : 0);
}
std::string MoveFileA(const std::string& from, const std::string& to) {
  return "MoveFileA " + TraceQuote(from) + " " + TraceQuote(to);
}
std::string DeleteFileA(const std::string& path) {
  return "DeleteFileA " + TraceQuote(path);
}
std::string SHFileOperationA(Hwnd owner, std::uint32_t func, const std::string& from,
                             const std::string& to, std::uint16_t flags) {
  // QuotedNames puts a space before each name itself, so none is added here. With from "a\0\0" and
  // to "b\0\0" this gives `SHFileOperationA 0 3 "a" -> "b" 16`. With both lists empty it gives
  // "SHFileOperationA 0 3 -> 16".
  return "SHFileOperationA " + Handle(owner) + " " + Num(func) + QuotedNames(from) + " ->" +
         QuotedNames(to) + " " + Num(flags);
}
std::string DdeRequest(const std::string& service, const std::string& topic,
                       const std::string& item) {
  return "DdeRequest " + TraceQuote(service) + " " + TraceQuote(topic) + " " + TraceQuote(item);
}

}  // namespace trace_call
}  // namespace qv
