/*
 * Connects the editor to the player, watcher and recorder. It acts as the host whose callbacks
 * they use, and it passes window reports such as timer ticks, tray clicks, restores and hook
 * messages on to them. Start must run first: it stores the environment, adds the tray icon, reads
 * the settings, applies them to the three parts and opens the start-up document. Shutdown undoes
 * this at most once. timers_ records which timers are on so that late ticks are ignored, and
 * ShowCaption chooses between appTitle_ and modeCaption_, sending the result to the view only when
 * it changes. Commands go through Enabled before Execute handles them here or passes them to the
 * editor.
 */
#include "editor/program_controller.h"

#include "document/run_buffer.h"
#include "platform/cp932.h"
#include "script/presets.h"
#include "script/window_search.h"
#include "settings/variable_backup.h"
#include "watcher/modes.h"

namespace qv {

namespace {

// ExecuteId checks these ids before anything else, so a tray choice never reaches the editor's
// command table.
constexpr TrayMenuItem kTrayMenu[] = {
    {TrayItem::Show, 900, "N10", "編集ｳｨﾝﾄﾞｳを表示(&D)"},
    {TrayItem::Exit, 901, "E3", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&E)"},
};

// Shown when a recording buffered events but none could be inserted into the group.
constexpr const char* kRecordingDroppedUtf8 =
    "記録したｲﾍﾞﾝﾄはｸﾞﾙｰﾌﾟのｲﾍﾞﾝﾄ数が100を超えるため追加できませんでした";

}  // namespace

std::span<const TrayMenuItem> TrayMenuItems() {
  return kTrayMenu;
}

// watcher_ is given player_, so it depends on player_ being built first, and members are built in
// declaration order. The caption starts as the Editing look.
ProgramController::ProgramController(MainController& main, ModeFlag& mode, ProgramView& view,
                                     Platform& os, SettingsStore& store, ClassesRegistry& classes)
    : main_(main),
      mode_(mode),
      view_(view),
      os_(os),
      store_(store),
      classes_(classes),
      player_(os, *this, main.model().variables()),
      watcher_(os, main.model().doc(), main.model().variables(), player_, *this, mode),
      recorder_(os, *this),
      appTitle_(kApplicationTitle),
      modeCaption_(Sjis(LookOf(ProgramState::Editing).captionUtf8)) {}

// Both folders come from env_, so the places mean something only after Start has stored it.
VariableBackupPlaces ProgramController::backupPlaces() const {
  return BackupPlaces(env_.programFolder, env_.userDataFolder);
}

// ---- Start-up and closing ----

void ProgramController::Start(const ProgramEnvironment& env, bool formVisible) {
  // Stored first, because later steps read env_ for the backup places, the parameters and the file
  // type registration.
  env_ = env;
  // The icon is set before the tray icon exists. trayAdded_ is still false, so SetIcon changes
  // only the window icon.
  SetIcon("NOTRUN");
  view_.AddTrayIcon(kTrayTip, icon_);
  trayAdded_ = true;
  settings_ = CreateMainForm(*this, os_, store_);
  ApplySettings();
  OpenStartupDocument();
  ShowCaption();
  if (formVisible) view_.ShowMainWindow();
}

void ProgramController::ApplySettings() {
  // Copies each setting into the part that uses it. Options and ApplyShortcuts call this again, so
  // any change reaches the running parts.
  main_.model().SetDefaultWait(settings_.times);
  recorder_.options = settings_.record;
  player_.options.realCursor = settings_.realUse;
  main_.dryRun().options.realCursor = settings_.realUse;  // predicts the test run
  // The manual-stop key goes to the player and the recorder. The emergency key also goes to the
  // watcher.
  const std::int32_t manualStop = settings_.shortcuts.edit(kScManualStop);
  const std::int32_t emergency = settings_.shortcuts.edit(kScEmergencyStop);
  player_.options.stopKey = manualStop;
  player_.options.emergencyStopKey = emergency;
  watcher_.emergencyStopKey = emergency;
  recorder_.manualStopKey = manualStop;
  recorder_.emergencyStopKey = emergency;
}

void ProgramController::OpenStartupDocument() {
  VariableBlock& vars = main_.model().variables();
  const StartupDocument start = ChooseStartupDocument(os_, settings_.lastFile, env_.parameters);
  // Opening by the Open command clears the variables; at start-up the backup just read and
  // the presets below must survive the document.
  const VariableBlock kept = vars;
  bool opened = false;
  // Only a start that is not NewDocument tries a file. A failed open falls back to a new document
  // with no current file name.
  if (start.action != StartupDocument::Action::NewDocument) opened = main_.OpenFile(start.path);
  if (!opened) {
    main_.StartNewDocument();
    main_.model().doc().currentFile.clear();
  }
  vars = kept;
  // Presets are applied on top of the restored variables, so they override what the backup held.
  if (!start.presets.empty())
    ApplyPresets(vars, std::vector<std::string>(start.presets.begin(), start.presets.end()));
  // The first group shown with its events, as after a click on it.
  if (main_.model().doc().groupCount() > 0) main_.TreeSelect(EditorModel::GroupNode(0));
  main_.Refresh();
}

bool ProgramController::CloseRequested() {
  // Shutdown runs only after the editor accepts the close.
  if (!main_.QueryClose()) return false;
  Shutdown();
  return true;
}

bool ProgramController::QueryEndSession() {
  // At session end the editor is only asked; nothing shuts down here.
  const bool end = main_.model().QueryClose();
  main_.Refresh();
  return end;
}

void ProgramController::Shutdown() {
  // shutDown_ keeps a second call from stopping and storing everything again.
  if (shutDown_) return;
  shutDown_ = true;
  player_.StopRun(RunEnd::Restored);
  // Each timer still on is switched off through Timer, which also clears its timers_ entry.
  for (int t = 0; t < kProgramTimers; ++t)
    if (timers_[t]) Timer(static_cast<ProgramTimer>(t), false);
  if (trayAdded_) {
    view_.DeleteTrayIcon();
    trayAdded_ = false;
  }
  recorder_.Shutdown();
  const WindowPlace place = view_.Place();
  // Window place, mode and visibility are stored before the backup is written.
  StoreCloseState(store_, settings_,
                  {place.left, place.top, watcher_.editMode(), view_.WindowVisible()});
  // A backup that no place takes is lost: the person is told once, and closing goes on.
  if (settings_.datBUp) {
    const VariableBackupPlaces places = backupPlaces();
    // An empty result means no place took the backup.
    if (WriteVariableBackup(places, main_.model().variables()).empty())
      main_.Message(MessageKind::Warning, BackupNotSavedMessage(places));
  }
}

// ---- MainFormSteps ----

void ProgramController::ClearVariables() {
  main_.model().variables() = VariableBlock{};
}

void ProgramController::EnterWatchModeAtStart() {
  watcher_.EnterWatchMode(true);
}

void ProgramController::ApplyShortcuts(const ShortcutCodes& codes) {
  settings_.shortcuts = codes;
  ApplySettings();
  view_.ApplyShortcuts(codes);
}

void ProgramController::ReadVariableBackup() {
  // A short or unreadable file leaves the store zeroed and the start goes on.
  qv::ReadVariableBackup(backupPlaces(), main_.model().variables());
}

void ProgramController::RegisterFileType() {
  RegisterMacroFileType(classes_, env_.programPath);
}

void ProgramController::SizeMainWindow(int, int) {
  // The window sizes and lays itself out when it is created.
}

void ProgramController::EmptyDocument() {
  // The start-up document follows at once.
}

std::span<const Command> ModeButtons() {
  static constexpr Command kButtons[] = {Command::Record,   Command::AddEventButton,
                                         Command::AddGroup, Command::MoveUp,
                                         Command::MoveDown, Command::New,
                                         Command::Open,     Command::TestRun};
  return kButtons;
}

// ---- Commands ----

void ProgramController::ExecuteId(int id) {
  // Tray ids come first. Ids whose KindOfId is not 0 go to the editor, and all others are mapped
  // to a command.
  for (const TrayMenuItem& t : kTrayMenu)
    if (t.id == id) return OnTrayMenu(t.item);
  if (KindOfId(id) != 0) return main_.ExecuteId(id);
  Execute(CommandOfId(id));
}

bool ProgramController::Enabled(Command c) const {
  switch (c) {
    // New and Open also need the editor's agreement. Record needs only edit mode with no recording
    // running, and TestRun needs only an idle player.
    case Command::New:
    case Command::Open:
      // The document must not change under a watching run.
      return mode_.editMode() && main_.Enabled(c);
    case Command::Record:
      return mode_.editMode() && !recorder_.recording();
    case Command::TestRun:
      return !player_.running();
    default:
      return main_.Enabled(c);
  }
}

void ProgramController::Execute(Command c) {
  if (c == Command::None) return;
  // Checking Enabled again means a stale button or shortcut does nothing.
  if (!Enabled(c)) return;
  switch (c) {
    case Command::TestRun:
      TestRun();
      break;
    case Command::Record:
      Record();
      break;
    // ManualStop takes no action in this switch.
    case Command::ManualStop:
      break;
    case Command::WatchSwitch:
      watcher_.ToggleMode();
      main_.Refresh();
      break;
    case Command::ResetVariables:
      ResetVariables();
      break;
    case Command::Options:
      Options();
      break;
    case Command::HelpContents:
      view_.OpenHelp();
      break;
    case Command::Version:
      view_.RunVersionDialog();
      break;
    case Command::SaveGroup:
      SaveGroup();
      break;
    case Command::Hide:
      view_.HideMainWindow();
      break;
    case Command::Exit:
      // The window is destroyed only when the close is accepted.
      if (CloseRequested()) view_.DestroyMainWindow();
      break;
    default:
      main_.Execute(c);
      break;
  }
}

void ProgramController::OnTrayMenu(TrayItem item) {
  if (item == TrayItem::Show) {
    if (!view_.WindowVisible()) view_.ShowMainWindow();
    return;
  }
  if (CloseRequested()) view_.DestroyMainWindow();
}

void ProgramController::TestRun() {
  EditorModel& m = main_.model();
  const int g = m.SelectedGroup();
  if (g < 0) return;
  // Writes the shown edits back first so the run uses them. Edit mode starts a test run, and watch
  // mode starts the watcher's manual run.
  m.WriteBack();
  if (mode_.editMode())
    player_.StartTestRun(g);
  else
    watcher_.ManualRun(g);
}

void ProgramController::Record() {
  EditorModel& m = main_.model();
  const int g = m.SelectedGroup();
  if (g < 0) return;
  // The recorded events go into the list of the selected group: open it when it is not.
  if (m.openGroup() != g || m.listContent() != ListContent::Events)
    main_.TreeSelect(EditorModel::GroupNode(g));
  // TreeSelect may not open the group, so the check is repeated before recording.
  if (m.openGroup() != g) return;
  // ShowRecordedEvents compares against this count to tell whether any events were inserted.
  eventsBeforeRecording_ = m.doc().edit.count;
  recorder_.Start();
}

void ProgramController::ResetVariables() {
  // Anything but Yes, including the default answer, cancels the reset.
  if (view_.Ask(Sjis("記録している変数ﾃﾞｰﾀを初期化しますか？"), false) != Answer::Yes) return;
  EditorModel& m = main_.model();
  m.variables() = VariableBlock{};
  // With exactly one variable line selected, it is selected again so the panel reloads the cleared
  // entry.
  if (m.listContent() == ListContent::Variables && m.selectedLines().size() == 1)
    main_.ListSelect(m.selectedLines());  // the panel shows the cleared entry
  else
    main_.Refresh();
}

void ProgramController::Options() {
  // The dialog edits a copy, so a cancelled dialog leaves settings_ unchanged.
  Settings s = settings_;
  if (!view_.RunOptionsDialog(s)) return;
  settings_ = s;
  ApplySettings();
  view_.ApplyShortcuts(settings_.shortcuts);
}

void ProgramController::SaveGroup() {
  EditorModel& m = main_.model();
  const int g = m.SelectedGroup();
  if (g < 0) return;
  m.WriteBack();
  // A null request means the file dialog was cancelled, and a failed export shows its message as
  // an error.
  if (const auto request = view_.AskGroupFile(settings_.shortcuts.edit(kScEmergencyStop))) {
    const FileResult written = ExportGroupFile(m.doc(), g, request->options, request->path);
    if (!written.ok()) main_.Message(MessageKind::Error, written.message);
  }
  main_.Refresh();
}

// ---- What the window reports ----

void ProgramController::OnTimer(ProgramTimer t) {
  if (!timers_[static_cast<int>(t)]) return;  // a tick already queued when it went off
  switch (t) {
    case ProgramTimer::Run:
      player_.RunTick();
      break;
    case ProgramTimer::Cursor:
      player_.CursorTick();
      break;
    case ProgramTimer::Watch:
      watcher_.BstTimerTimer();
      break;
    case ProgramTimer::Record:
      recorder_.EvnRecTTimer();
      break;
  }
}

void ProgramController::OnRestored() {
  recorder_.AppRestore(*this);
  ShowCaption();
}

void ProgramController::OnRestoreCommand() {
  // The restore stops a test run only while one is active.
  if (player_.state().testRunActive) player_.StopRun(RunEnd::Restored);
}

void ProgramController::OnTrayCallback(std::intptr_t lParam) {
  // TrayCallbackAction decides from lParam and the window's current visibility.
  switch (TrayCallbackAction(lParam, view_.WindowVisible())) {
    case TrayAction::HideMainWindow:
      view_.HideMainWindow();
      break;
    case TrayAction::ShowMainWindow:
      view_.ShowMainWindow();
      break;
    case TrayAction::OpenPopupMenu:
      view_.PopupTrayMenu();
      break;
    case TrayAction::None:
      break;
  }
}

void ProgramController::OnTaskbarCreated() {
  // A rebuilt taskbar gets the icon back with the current image, unless the icon was never added
  // or shutdown has begun.
  if (!trayAdded_ || shutDown_) return;
  view_.AddTrayIcon(kTrayTip, icon_);
}

void ProgramController::OnSecondStart() {
  // While a run or recording is going, the window only flashes instead of coming to the front.
  if (player_.running() || recorder_.recording())
    view_.FlashWindow();
  else
    view_.BringToFront();
}

void ProgramController::OnHookMessage(std::uint32_t captured, std::intptr_t lParam) {
  recorder_.HookMessage(captured, lParam);
}

// ---- The caption: the application title while it is not the program's, else the mode ----

void ProgramController::ShowCaption() {
  // A title other than kApplicationTitle, set by a run, is shown first. Setting it back to
  // kApplicationTitle shows the mode caption again.
  const std::string& shown = appTitle_ != kApplicationTitle ? appTitle_ : modeCaption_;
  if (shown == shownCaption_) return;
  shownCaption_ = shown;
  view_.SetCaption(shownCaption_);
}

void ProgramController::Timer(ProgramTimer t, bool on) {
  // timers_ is updated before the view so OnTimer can drop ticks of a timer already switched off.
  timers_[static_cast<int>(t)] = on;
  view_.SetTimer(t, on);
}

// ---- RunHost ----

int ProgramController::GroupEventCount(int g) {
  const MacroDocument& doc = main_.model().doc();
  // Returns -1 for a group index outside the document.
  if (g < 0 || g >= doc.groupCount()) return -1;
  return doc.groups[static_cast<std::size_t>(g)].eventCount;
}

void ProgramController::LoadGroup(int g, RunBuffer& out) {
  FillRunBuffer(main_.model().doc(), g, out);
}

// Changes the same two flags as the panel's EnabledChosen.
void ProgramController::SetGroupEnabled(int g, bool enabled) {
  MacroDocument& doc = main_.model().doc();
  if (g < 0 || g >= doc.groupCount()) return;
  const std::uint8_t flag = enabled ? 1 : 0;
  doc.groups[static_cast<std::size_t>(g)].enabled = flag;
  doc.runEnabled[static_cast<std::size_t>(g)] = flag;
  main_.Refresh();  // the group's tree image
}

void ProgramController::SetApplicationTitle(const std::string& sjis) {
  appTitle_ = sjis;
  ShowCaption();
}

void ProgramController::MinimizeApplication() {
  view_.MinimizeWindow(FindFrontmostWindow(os_));
}

void ProgramController::RestoreApplication() {
  view_.RestoreWindow();
  // The window reports its restore as well; the notification does its work once.
  OnRestored();
}

void ProgramController::SetRunTimer(bool on) {
  Timer(ProgramTimer::Run, on);
}

void ProgramController::SetCursorTimer(bool on) {
  Timer(ProgramTimer::Cursor, on);
}

Hwnd ProgramController::MainWindow() {
  return view_.WindowHandle();
}

void ProgramController::VariableChanged(int type, int) {
  const EditorModel& m = main_.model();
  // Refreshes only when the list shows the variable category that changed, and the entry index is
  // not used.
  if (m.listContent() == ListContent::Variables && m.listCategory() == type) main_.Refresh();
}

// ---- WatchView ----

void ProgramController::SetWatchTimer(bool on) {
  Timer(ProgramTimer::Watch, on);
}

void ProgramController::SetCaption(const std::string& sjis) {
  modeCaption_ = sjis;
  ShowCaption();
}

void ProgramController::SetIcon(const char* resource) {
  icon_ = resource;
  view_.SetWindowIcon(resource);
  if (trayAdded_) view_.ModifyTrayIcon(resource);
}

void ProgramController::ShowWatchSwitch(bool watchMode) {
  // Watch mode means the editor is not in edit mode.
  main_.model().SetEditMode(!watchMode);
  view_.ShowWatchSwitch(watchMode);
}

void ProgramController::EnableEditingButtons(bool enabled) {
  view_.EnableEditingButtons(enabled);
}

void ProgramController::StoreEditedGroup() {
  main_.model().WriteBack();
}

void ProgramController::GlideCursor(Point to) {
  player_.StartCursorPreview(to);
}

void ProgramController::EmptyEditPanel() {
  main_.Refresh();  // leaving edit mode has emptied the panel
}

void ProgramController::ShowSelectionInPanel() {
  const EditorModel& m = main_.model();
  // A single selected event line in a focused event list is selected again. Otherwise the selected
  // tree node is shown, and otherwise the view only refreshes.
  if (m.focus() == View::List && m.listContent() == ListContent::Events &&
      m.selectedLines().size() == 1)
    main_.ListSelect(m.selectedLines());
  else if (m.SelectedGroup() >= 0)
    main_.TreeSelect(m.selectedNode());
  else
    main_.Refresh();
}

void ProgramController::ShowMainWindow() {
  view_.ShowMainWindow();
}

void ProgramController::UninstallHookIfInstalled() {
  recorder_.Shutdown();
}

// ---- RecorderHost ----

void ProgramController::InstallHook() {
  view_.InstallHook();
}

void ProgramController::UninstallHook() {
  view_.UninstallHook();
}

void ProgramController::SetRecordTimer(bool on) {
  Timer(ProgramTimer::Record, on);
}

// ---- RestoreHost ----

bool ProgramController::EditMode() {
  return mode_.editMode();
}

bool ProgramController::TestRunActive() {
  return player_.state().testRunActive != 0;
}

bool ProgramController::RunTimerOn() {
  // A test run still active is stopped by the restore, whether or not its timer still runs.
  return player_.state().testRunActive != 0;
}

void ProgramController::StopTestRun() {
  player_.StopRun(RunEnd::Restored);
}

std::string ProgramController::ApplicationTitle() {
  return appTitle_;
}

EditBuffer& ProgramController::Edit() {
  return main_.model().doc().edit;
}

std::vector<int> ProgramController::SelectedEventRows() {
  const EditorModel& m = main_.model();
  // Returns no rows unless the list shows events.
  if (m.listContent() != ListContent::Events) return {};
  return m.selectedLines();
}

void ProgramController::ShowRecordedEvents(int row) {
  EditorModel& m = main_.model();
  // The count differs only when events were inserted, so only then is the document marked
  // modified.
  const bool inserted = m.doc().edit.count != eventsBeforeRecording_;
  if (inserted) m.MarkDirty();
  main_.ListSelect({row});
  // Events that do not fit into the group are not inserted: the person is told, not left to
  // find the recording missing.
  if (!inserted && recorder_.buffer().count > 0)
    main_.Message(MessageKind::Warning, Sjis(kRecordingDroppedUtf8));
}

}  // namespace qv
