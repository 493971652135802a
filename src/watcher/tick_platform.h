// A view of the desktop that stays still for the length of one test: the window list and
// the read-only window queries (title, class, rectangle, state, style) are asked of the
// system once and then answered from memory, so testing many window conditions in one watch
// tick enumerates the windows once. Every other call goes straight through.
//
// The forwarders of the other calls are generated from platform.h by forwarders.cmake, so a
// call added to Platform is forwarded without a change here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace qv {

class TickPlatform : public Platform {
 public:
  explicit TickPlatform(Platform& os) : os_(os) {}

  // Forgets what was read: the next query asks the system again.
  void Reset();
  // How often the window list was asked of the system since construction.
  int enumerations() const { return enumerations_; }

  std::vector<Hwnd> EnumWindows() override;
  std::string GetWindowTextA(Hwnd h) override;
  std::string GetClassNameA(Hwnd h) override;
  bool GetWindowRect(Hwnd h, Rect* r) override;
  bool IsWindow(Hwnd h) override;
  bool IsWindowVisible(Hwnd h) override;
  bool IsWindowEnabled(Hwnd h) override;
  std::int32_t GetWindowLongA(Hwnd h, int index) override;
  bool IsOwnWindow(Hwnd h) override;

  // The calls with a default body are not generated: each goes through by hand.
  void SetCurrentEvent(int group, int line) override { os_.SetCurrentEvent(group, line); }
  std::vector<Hwnd> EnumChildWindows(Hwnd parent) override { return os_.EnumChildWindows(parent); }
  Hwnd GetParent(Hwnd h) override { return os_.GetParent(h); }
  std::intptr_t SendQueryMessageA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) override {
    return os_.SendQueryMessageA(h, msg, wParam);
  }
  std::string SendTextQueryA(Hwnd h, std::uint32_t msg, std::uintptr_t wParam) override {
    return os_.SendTextQueryA(h, msg, wParam);
  }
  std::optional<std::string> DdeRequestText(const std::string& service, const std::string& topic,
                                            const std::string& item) override {
    return os_.DdeRequestText(service, topic, item);
  }

  // Everything else goes straight through (generated from platform.h).
#include "watcher/tick_platform_forwarders.inc"

 private:
  struct WindowFacts {
    std::optional<std::string> title, className;
    std::optional<bool> isWindow, visible, enabled, own;
    std::optional<std::int32_t> style;
    std::optional<bool> hasRect;
    Rect rect;
  };
  WindowFacts& Facts(Hwnd h) {
    return facts_[h];
  }

  Platform& os_;
  std::optional<std::vector<Hwnd>> windows_;
  std::map<Hwnd, WindowFacts> facts_;
  int enumerations_ = 0;
};

}  // namespace qv
