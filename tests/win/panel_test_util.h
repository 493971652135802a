// Helpers of the edit panel's tests: edit scripts applied with a panel session, and the text a
// control shows.
#pragma once

#include <string>
#include <vector>

#include "editor/edit_script.h"
#include "main_window_util.h"
#include "platform/win32_platform.h"

namespace qvtest {

// A panel session on a model with the real platform, as `quorva edit` applies its operations.
struct PanelSession {
  explicit PanelSession(qv::EditorModel& m) : controller(m, platform) {}
  qv::Win32Platform platform;
  qv::PanelController controller;  // after the platform it uses
};

// Applies an edit script to a model, panel operations through `session`; the first error.
inline std::string RunScript(qv::EditorModel& m, PanelSession& session, const std::string& script) {
  std::vector<qv::EditOp> ops;
  if (std::string e = qv::ParseEditScript(script, ops); !e.empty()) return e;
  for (const qv::EditOp& op : ops)
    if (std::string e = qv::ApplyEditOp(m, op, &session.controller); !e.empty())
      return op.text + ": " + e;
  return {};
}

inline std::wstring TextOf(HWND h) {
  std::wstring w(static_cast<std::size_t>(GetWindowTextLengthW(h)), L'\0');
  GetWindowTextW(h, w.data(), static_cast<int>(w.size()) + 1);
  return w;
}

}  // namespace qvtest
