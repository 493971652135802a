/*
 * Runs the program's start-up: the single-instance check, the settings part of creating the main
 * window, and the choice of the first document. ProgramEntry runs first and reads only
 * FormVisible. CreateMainForm then reads the full settings and drives the owner's steps in a fixed
 * order. ChooseStartupDocument uses the LastFile read there.
 */
#include "settings/startup.h"

#include <algorithm>

namespace qv {

Hwnd FindRunningMainWindow(Platform& platform) {
  const std::string mainClass = kMainWindowClass;
  // Only ASCII letters are folded, so the compare ignores case as the system's class lookup does.
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  // A matching class name alone can be the player's window, so a candidate must also answer the
  // identify query with kMainWindowAnswer.
  for (Hwnd h : platform.EnumWindows())
    if (lower(platform.GetClassNameA(h)) == lower(mainClass) &&
        platform.SendQueryMessageA(h, kIdentifyMessage, 0) == kMainWindowAnswer)
      return h;
  return 0;
}

bool ProgramEntry(Platform& platform, SettingsStore& store, bool* formVisible) {
  if (Hwnd running = FindRunningMainWindow(platform)) {
    // Posted rather than sent, so this second start does not wait on the running window before
    // ending.
    platform.PostMessageA(running, kSecondStartMessage, 0, 0);
    return false;
  }
  *formVisible = ReadFormVisible(store);
  return true;
}

Settings CreateMainForm(MainFormSteps& steps, Platform& platform, SettingsStore& store) {
  steps.ClearVariables();
  // The screen size is needed only for the centred default window position.
  Settings s = ReadSettings(store, platform.GetSystemMetrics(win::SM_CXSCREEN),
                            platform.GetSystemMetrics(win::SM_CYSCREEN));
  if (!s.editMode) steps.EnterWatchModeAtStart();
  steps.ApplyShortcuts(s.shortcuts);
  if (s.datBUp) steps.ReadVariableBackup();
  steps.RegisterFileType();
  steps.SizeMainWindow(kMainWindowWidth, kMainWindowHeight);
  steps.EmptyDocument();
  return s;
}

StartupDocument ChooseStartupDocument(Platform& platform, std::string_view lastFile,
                                      std::span<const std::string> parameters) {
  StartupDocument doc;
  // Only the first parameter is checked as a file. When it exists, the other parameters are
  // ignored and no presets apply.
  if (!parameters.empty() && platform.FileExists(parameters[0])) {
    doc.action = StartupDocument::Action::OpenParameter;
    doc.path = parameters[0];
    return doc;
  }
  // The presets span views the caller's strings, so `parameters` must outlive the returned
  // document.
  doc.presets = parameters.first(std::min<std::size_t>(parameters.size(), kMaxPresetParameters));
  if (!lastFile.empty() && platform.FileExists(std::string(lastFile))) {
    doc.action = StartupDocument::Action::OpenLastFile;
    doc.path = std::string(lastFile);
  }
  return doc;
}

}  // namespace qv
