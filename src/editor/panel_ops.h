// The panel operations of an edit script ("tab 2; set XText 120; click StrN1"): each acts on
// the panel of the current selection through the controls a person would use.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "editor/capture_tools.h"
#include "editor/editor_model.h"
#include "editor/panel_editor.h"
#include "platform/platform.h"

namespace qv {

// What lives between panel operations: the change handlers, the screen the tools read and
// the colour capture point.
struct PanelSession {
  PanelSession(EditorModel& m, Platform& os) : editor(m), platform(os) {}
  PanelEditor editor;
  Platform& platform;
  CaptureState capture;
  // A sign button pressed while its spin edit shows 0 shows "-" without changing the value;
  // the next number typed there is stored negative.
  std::array<bool, 4> minusOnZero{};
};

enum class PanelOpKind { Tab, Set, Sign, Click, Key, Capture };

// Checks an operation's words (after its name); returns a message when malformed.
std::string ParsePanelOp(PanelOpKind kind, const std::vector<std::string>& words);

// Applies it; returns a message when the panel has no such control or the value is refused.
std::string ApplyPanelOp(EditorModel& m, PanelSession& s, PanelOpKind kind,
                         const std::vector<std::string>& words);

}  // namespace qv
