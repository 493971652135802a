/*
 * Implements the acting calls of the tracing wrapper. Each call builds its line with the matching
 * trace_call function, records it through Trace, then passes the call unchanged to the wrapped
 * platform and returns that platform's result. Because the line is recorded before the call is
 * passed on, it is stamped with the clock at the moment the call was made, and it is recorded even
 * if the inner call takes long or fails. MessageBox alone differs: its line needs the answer, so
 * it is written after the box closes but stamped with the time the box opened.
 */
#include "platform/tracing_platform.h"

namespace qv {

bool TracingPlatform::SetForegroundWindow(Hwnd h) {
  // Tracing first keeps the records in the same order as the calls. The stamp is the time the
  // program asked, not the time the inner platform finished.
  Trace(trace_call::SetForegroundWindow(h));
  return os_.SetForegroundWindow(h);
}
bool TracingPlatform::AttachThreadInput(ThreadId attach, ThreadId attachTo, bool doAttach) {
  Trace(trace_call::AttachThreadInput(attach, attachTo, doAttach));
  return os_.AttachThreadInput(attach, attachTo, doAttach);
}
bool TracingPlatform::SetWindowPos(Hwnd h, Hwnd insertAfter, int x, int y, int cx, int cy,
                                   std::uint32_t flags) {
  Trace(trace_call::SetWindowPos(h, insertAfter, x, y, cx, cy, flags));
  return os_.SetWindowPos(h, insertAfter, x, y, cx, cy, flags);
}
bool TracingPlatform::PostMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
  Trace(trace_call::PostMessageA(h, msg, wParam, lParam));
  return os_.PostMessageA(h, msg, wParam, lParam);
}
std::intptr_t TracingPlatform::SendMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam,
                                            std::intptr_t lParam) {
  Trace(trace_call::SendMessageA(h, msg, wParam, lParam));
  return os_.SendMessageA(h, msg, wParam, lParam);
}
bool TracingPlatform::SetCursorPos(int x, int y) {
  Trace(trace_call::SetCursorPos(x, y));
  return os_.SetCursorPos(x, y);
}
void TracingPlatform::mouse_event(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                                  std::int32_t data, std::uintptr_t extraInfo) {
  Trace(trace_call::MouseEvent(flags, dx, dy, data, extraInfo));
  // mouse_event and keybd_event return nothing, so recording the line is the only thing added to
  // the inner call.
  os_.mouse_event(flags, dx, dy, data, extraInfo);
}
void TracingPlatform::keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                                  std::uintptr_t extraInfo) {
  Trace(trace_call::KeybdEvent(vk, scan, flags, extraInfo));
  os_.keybd_event(vk, scan, flags, extraInfo);
}
std::intptr_t TracingPlatform::ShellExecuteA(Hwnd owner, const std::string& verb,
                                             const std::string& file, const std::string& parameters,
                                             const std::string& directory, int showCommand) {
  Trace(trace_call::ShellExecuteA(owner, verb, file, parameters, directory, showCommand));
  return os_.ShellExecuteA(owner, verb, file, parameters, directory, showCommand);
}
bool TracingPlatform::MessageBeep(std::uint32_t type) {
  Trace(trace_call::MessageBeep(type));
  return os_.MessageBeep(type);
}
int TracingPlatform::MessageBox(Hwnd owner, const std::string& text, const std::string& caption,
                                std::uint32_t flags) {
  // Stamped when the box opens; written once it is answered.
  const std::uint64_t opened = clock_();
  const int answer = os_.MessageBox(owner, text, caption, flags);
  // The two-argument Trace uses the saved time. A box answered 5000 ms after opening is therefore
  // stamped at its opening time, and its record reaches onRecord 5000 ms after that time.
  Trace(opened, trace_call::MessageBoxCall(owner, text, caption, flags, answer));
  return answer;
}
bool TracingPlatform::SetClipboardText(const std::string& sjis) {
  Trace(trace_call::SetClipboardText(sjis));
  // The whole clipboard text goes into the line, converted to UTF-8.
  return os_.SetClipboardText(sjis);
}
bool TracingPlatform::CreateDirectoryA(const std::string& path) {
  Trace(trace_call::CreateDirectoryA(path));
  return os_.CreateDirectoryA(path);
}
bool TracingPlatform::CopyFileA(const std::string& from, const std::string& to, bool failIfExists) {
  Trace(trace_call::CopyFileA(from, to, failIfExists));
  return os_.CopyFileA(from, to, failIfExists);
}
bool TracingPlatform::MoveFileA(const std::string& from, const std::string& to) {
  Trace(trace_call::MoveFileA(from, to));
  return os_.MoveFileA(from, to);
}
bool TracingPlatform::DeleteFileA(const std::string& path) {
  Trace(trace_call::DeleteFileA(path));
  return os_.DeleteFileA(path);
}
int TracingPlatform::SHFileOperationA(Hwnd owner, std::uint32_t func, const std::string& from,
                                      const std::string& to, std::uint16_t flags) {
  Trace(trace_call::SHFileOperationA(owner, func, from, to, flags));
  // `from` and `to` reach the inner platform whole, embedded zeros included. The line shows only
  // the names before the first empty one.
  return os_.SHFileOperationA(owner, func, from, to, flags);
}
std::optional<std::string> TracingPlatform::DdeRequestText(const std::string& service,
                                                           const std::string& topic,
                                                           const std::string& item) {
  Trace(trace_call::DdeRequest(service, topic, item));
  // The request is traced whether or not it gets a reply. The reply itself is not traced.
  return os_.DdeRequestText(service, topic, item);
}

}  // namespace qv
