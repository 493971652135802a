// The panel operations of an edit script ("tab 2; set XText 120; click StrN1"): words read
// into the panel controller's typed calls, the same calls the window makes.
#pragma once

#include <string>
#include <vector>

#include "editor/panel_controller.h"

namespace qv {

enum class PanelOpKind { Tab, Set, Sign, Click, Key, Capture };

// Checks an operation's words (after its name); returns a message when malformed.
std::string ParsePanelOp(PanelOpKind kind, const std::vector<std::string>& words);

// The names an operation takes, read from the control and palette tables: what `click`
// presses (radio buttons, the token buttons as "StrN1..StrN12", the buttons that write at
// once) and the tools `capture` releases. Empty for the other operations.
std::vector<std::string> PanelOpNames(PanelOpKind kind);
// Names joined by `separator`.
std::string JoinNames(const std::vector<std::string>& names, const char* separator);

// Applies it through the panel's controller; returns a message when the panel has no such
// control or the value is refused.
std::string ApplyPanelOp(PanelController& panel, PanelOpKind kind,
                         const std::vector<std::string>& words);

}  // namespace qv
