// Control identifiers and names of the main window, shared by the window and the programs
// that test it.
#pragma once

namespace qv::ui {

inline constexpr const wchar_t* kMainWindowClassW = L"TQvdxMF";

enum MainControlId : int {
  kIdTree = 10,       // TB1, the group tree
  kIdList = 11,       // LB2, the event list
  kIdStatus = 12,     // SBar, the status bar
  kIdPanelArea = 13,  // the edit panel's area
};
// Speed buttons carry the command identifier of their command (main_commands.h).

enum MainTimerId : int {
  kDropTimer = 1,           // DropT: scrolls the list while a line is dragged
  kDryRunTimer = 2,         // steps a running dry run
  kFirstProgramTimer = 20,  // then one identifier per ProgramTimer (program_view.h)
};
inline constexpr unsigned kDropTimerMs = 100;
inline constexpr unsigned kDryRunTimerMs = 15;

// Pixel sizes at 96 DPI.
inline constexpr int kToolbarHeight = 28;
inline constexpr int kButtonSize = 24;
inline constexpr int kTreeWidth = 180;
inline constexpr int kVisibleListLines = 10;
inline constexpr int kStatusPart0 = 60;
inline constexpr int kStatusPart1 = 60;
inline constexpr int kTreeImageSize = 16;
inline constexpr int kKindImageSize = 12;
inline constexpr int kAddMenuLeft = 35;  // InputMenu2 relative to the window's top left
inline constexpr int kAddMenuTop = 73;

}  // namespace qv::ui
