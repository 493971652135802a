/*
 * Builds and runs the program's main window: owner-drawn speed buttons, a tree, an owner-drawn
 * list, an edit panel and a status bar. Create registers the class, reads the settings, and makes
 * the controller and the menus. It then creates the window and its children and scales them to the
 * monitor's DPI. The controller drives the view through ShowTree, ShowList, the select calls and
 * the dialogs, while Handle and OnNotify pass user actions back to it, or to host_ when one is
 * set. updating_ is raised while the view changes itself, so the selection notices it causes are
 * not taken as user actions.
 */
#include "main_app/win32_main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "desktop_file/desktop_snapshot.h"
#include "main_app/main_window_ids.h"
#include "main_app/win32_drawn_icons.h"
#include "main_app/win32_file_dialog.h"
#include "main_app/win32_tooltip.h"
#include "main_app/win32_ui_metrics.h"
#include "platform/cp932.h"
#include "watcher/modes.h"

namespace qv::ui {
namespace {

constexpr FileFilter kFileFilters[] = {{"Quorvandelixﾌｧｲﾙ(*.qxd)", L"*.qxd"},
                                       {"すべてのﾌｧｲﾙ(*.*)", L"*.*"}};

// Open and save both start at OPDat1.qxd, and only save adds the extension and asks before
// replacing. The path comes back in the program's multibyte encoding, or nullopt on a cancel.
std::optional<std::string> FileDialog(HWND owner, bool save) {
  FileDialogSpec ask{kFileFilters, L"OPDat1.qxd"};
  if (save) ask.defaultExtension = L"qxd";
  ask.save = save;
  const std::optional<std::wstring> name = AskFileName(owner, ask);
  if (!name) return std::nullopt;
  return SjisFromWide(*name);
}

}  // namespace

MainWindow::MainWindow(SettingsStore& store, Win32Platform* platform, MainWindowAnswers answers)
    : store_(store), platform_(platform), answers_(std::move(answers)) {}

MainWindow::~MainWindow() {
  DestroyOwnWindows();
}

bool MainWindow::Create(HINSTANCE instance, bool show, bool quitOnClose) {
  quitOnClose_ = quitOnClose;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);

  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  // The icon is loaded, or drawn, only when the class is not registered yet; a registered class
  // already has its icon.
  if (!GetClassInfoExW(instance, kMainWindowClassW, &known)) {
    HICON icon = LoadIconW(instance, L"NOTRUN");
    if (!icon) icon = CreateProgramIcon(ProgramIcon::NotRun, 32);  // the class keeps it
    if (!RegisterClassOnce(instance, kMainWindowClassW, icon)) return false;
  }

  // The settings are read before the window is made, because its position comes from winLeft and
  // winTop.
  settings_ = ReadSettings(store_, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  mode_.SetEditMode(true);  // watch mode at start is wired with the watcher
  // The controller must exist before CreateChildren, since EditPanel takes a reference to it.
  controller_ = std::make_unique<MainController>(*this, store_, mode_);
  controller_->model().SetDefaultWait(settings_.times);
  // The menus are built before the window, because their bar is handed to CreateOwnWindow.
  menus_ = OwnedMainMenus(BuildMainMenus(settings_.shortcuts));

  const std::wstring caption = WideFromSjis(Sjis(LookOf(ProgramState::Editing).captionUtf8));
  // Created at 96 DPI sizes first, then scaled to the DPI of the monitor it landed on.
  hwnd_ =
      CreateOwnWindow(0, kMainWindowClassW, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      {settings_.winLeft, settings_.winTop, settings_.winLeft + kMainWindowWidth,
                       settings_.winTop + kMainWindowHeight},
                      nullptr, menus().bar, instance);
  if (!hwnd_) return false;
  if (platform_) platform_->RegisterOwnWindow(reinterpret_cast<Hwnd>(hwnd_));
  dpi_ = WindowDpi(hwnd_);
  // A child that failed leaves a half-built window, which is torn down before false is returned.
  if (!CreateChildren()) {
    DestroyOwnWindows();
    return false;
  }
  ApplyDpi(dpi_);
  // Only the size is scaled. The stored position stays as given, because of SWP_NOMOVE.
  SetWindowPos(hwnd_, nullptr, 0, 0, Scale(kMainWindowWidth, dpi_), Scale(kMainWindowHeight, dpi_),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  controller_->StartNewDocument();
  if (show) {
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
  }
  return true;
}

// Each button's control id is the command id it was created with. A command with no button gives
// nullptr.
HWND MainWindow::button(Command c) const {
  for (HWND b : buttons_)
    if (GetDlgCtrlID(b) == CommandId(c)) return b;
  return nullptr;
}

int MainWindow::lineHeight() const {
  return Scale(kListLineHeight, dpi_);
}

bool MainWindow::CreateChildren() {
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE));
  tooltip_ = CreateToolTips(hwnd_);
  // An entry with Command::None is a gap and gets no window. Layout walks the same list, so
  // buttons_ stays in step with the entries that are not gaps.
  for (const SpeedButton& b : SpeedButtons()) {
    if (b.command == Command::None) continue;
    HWND h = CreateWindowExW(
        0, WC_BUTTONW, nullptr, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, hwnd_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(CommandId(b.command))), inst, nullptr);
    buttons_.push_back(h);
    AddToolTip(tooltip_, h, WideFromSjis(Sjis(b.hint)));
  }
  tree_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, nullptr,
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                              TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                          0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(kIdTree), inst, nullptr);
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTBOXW, nullptr,
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED |
                              LBS_HASSTRINGS | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                          0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(kIdList), inst, nullptr);
  Subclass(list_, 1);
  panelArea_ = CreateWindowExW(0, WC_STATICW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd_,
                               reinterpret_cast<HMENU>(kIdPanelArea), inst, nullptr);
  editPanel_ = std::make_unique<EditPanel>(*controller_, platform_);
  const bool panel = editPanel_->Create(panelArea_);
  status_ = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0,
                            0, 0, 0, hwnd_, reinterpret_cast<HMENU>(kIdStatus), inst, nullptr);
  // Any missing view or a failed panel fails Create. The buttons and the tooltip are not checked.
  return panel && tree_ && list_ && status_;
}

void MainWindow::ApplyDpi(int dpi) {
  dpi_ = dpi;
  // The old font and images are freed once the controls hold the new ones.
  OwnedFont oldFont = std::move(font_);
  font_.reset(CreateUiFont(dpi_));
  for (HWND h : {tree_, list_, status_, tooltip_})
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);

  OwnedImageList oldTree = std::move(treeImages_);
  treeImages_.reset(CreateTreeImages(Scale(kTreeImageSize, dpi_)));
  TreeView_SetImageList(tree_, treeImages_.get(), TVSIL_NORMAL);
  const int kindSize = Scale(kKindImageSize, dpi_);
  // kinds lives only until this call ends, and emplace rebuilds kindPictures_ from it at the new
  // size.
  const OwnedImageList kinds(CreateKindImages(kindSize));
  kindPictures_.emplace(kinds.get(), kKindImageCount, kindSize);

  // The fixed item height of the owner-drawn list is set here as well. WM_MEASUREITEM is asked
  // only when the list is created, so a DPI change would not reach it.
  SendMessageW(list_, LB_SETITEMHEIGHT, 0, lineHeight());
  Layout();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void MainWindow::Layout() {
  RECT rc;
  GetClientRect(hwnd_, &rc);
  const int w = rc.right, h = rc.bottom;
  // Sending WM_SIZE lets the status bar settle at the bottom first, so its height can be read for
  // the panel.
  SendMessageW(status_, WM_SIZE, 0, 0);
  RECT sr;
  GetWindowRect(status_, &sr);
  const int statusH = sr.bottom - sr.top;
  // The part edges are kStatusPart0 and the sum of both parts, scaled. -1 lets the last part run
  // to the right edge.
  const int parts[3] = {Scale(kStatusPart0, dpi_), Scale(kStatusPart0 + kStatusPart1, dpi_), -1};
  SendMessageW(status_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));

  const int gap = Scale(2, dpi_), bs = Scale(kButtonSize, dpi_);
  int x = gap;
  // The buttons are centred in the toolbar band. For example, a band of 32 and buttons of 24 give
  // by = 4.
  const int by = (Scale(kToolbarHeight, dpi_) - bs) / 2;
  std::size_t b = 0;
  for (const SpeedButton& sb : SpeedButtons()) {
    if (sb.command == Command::None) {
      // A gap entry adds 8 px at 96 DPI instead of a button, and b advances only on real buttons
      // so that it matches buttons_.
      x += Scale(8, dpi_);
      continue;
    }
    MoveWindow(buttons_[b++], x, by, bs, bs, TRUE);
    x += bs;
  }
  const int top = Scale(kToolbarHeight, dpi_);
  // The height fits exactly kVisibleListLines lines plus the client edge at top and bottom. For
  // example, 20 lines of 16 and edges of 2 give 324.
  const int listH = kVisibleListLines * lineHeight() + 2 * MetricAt(SM_CYEDGE, dpi_);
  const int treeW = Scale(kTreeWidth, dpi_);
  MoveWindow(tree_, gap, top, treeW, listH, TRUE);
  // The list takes the width beside the tree, less three gaps. max keeps the widths and heights
  // from going negative in a very small window.
  MoveWindow(list_, gap + treeW + gap, top, std::max(0, w - treeW - 3 * gap), listH, TRUE);
  const int panelTop = top + listH + gap;
  // The panel fills what is left below the views and above the status bar.
  MoveWindow(panelArea_, gap, panelTop, std::max(0, w - 2 * gap),
             std::max(0, h - statusH - panelTop - gap), TRUE);
}

// ---- the view ----

void MainWindow::ShowTree(const std::vector<TreeNodeText>& nodes) {
  Updating guard(updating_);
  // The two roots keep their expanded state across the rebuild (both open at first).
  std::vector<bool> expanded;
  // Expanded state is remembered by the root's position, not by its item, because every item is
  // recreated.
  for (HTREEITEM root = TreeView_GetRoot(tree_); root; root = TreeView_GetNextSibling(tree_, root))
    expanded.push_back((TreeView_GetItemState(tree_, root, TVIS_EXPANDED) & TVIS_EXPANDED) != 0);
  SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(tree_);
  treeItems_.clear();
  HTREEITEM parent = TVI_ROOT;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TreeNodeText& n = nodes[i];
    std::wstring text = WideFromSjis(n.text);
    TVINSERTSTRUCTW ins{};
    // Any depth above 0 puts a node under the most recent depth-0 node, so nodes must list each
    // root before its children.
    ins.hParent = n.depth == 0 ? TVI_ROOT : parent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    ins.item.pszText = text.data();
    ins.item.iImage = ins.item.iSelectedImage = n.image;
    // lParam holds the node index. treeItems_ is filled in the same order, so its index is the
    // node index too.
    ins.item.lParam = static_cast<LPARAM>(i);
    HTREEITEM item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
    if (n.depth == 0) parent = item;
    treeItems_.push_back(item);
  }
  std::size_t root = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].depth != 0) continue;
    // A root beyond the remembered ones opens, as on the first build. For example, with expanded
    // {true, false}, the second root stays closed and a third one opens.
    if (root >= expanded.size() || expanded[root])
      TreeView_Expand(tree_, treeItems_[i], TVE_EXPAND);
    ++root;
  }
  SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(tree_, nullptr, TRUE);
}

void MainWindow::SelectTreeNode(int node) {
  Updating guard(updating_);
  // An out-of-range node gives a null item, which clears the selection. Comparing first avoids a
  // selection change when nothing moves.
  HTREEITEM item = node >= 0 && node < static_cast<int>(treeItems_.size())
                       ? treeItems_[static_cast<std::size_t>(node)]
                       : nullptr;
  if (TreeView_GetSelection(tree_) != item) TreeView_SelectItem(tree_, item);
}

void MainWindow::ShowList(const std::vector<ListLine>& lines) {
  Updating guard(updating_);
  lines_ = lines;
  // The scroll state and whether an area was already waiting to be drawn are taken before the
  // refill. Both decide below whether the frame must be repainted.
  const SCROLLINFO before = ListScroll();
  const bool pending = GetUpdateRect(list_, nullptr, FALSE) != FALSE;
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  // Reserves room for the items and about 32 bytes of text each, so the adds do not grow the
  // storage one by one.
  SendMessageW(list_, LB_INITSTORAGE, lines_.size(), 32 * lines_.size());
  for (const ListLine& l : lines_)
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromSjis(l.text).c_str()));
  // The list takes its new scroll range while the window counts as hidden, so its scroll bar is
  // not drawn at once; it is drawn again only when the range moved. A themed scroll bar drawn
  // on every refill cost more than all the rest of a group switch under Wine.
  const bool shown = (GetWindowLongPtrW(list_, GWL_STYLE) & WS_VISIBLE) != 0;
  // DefWindowProcW clears WS_VISIBLE directly, without the list box's own handling. The matching
  // call after the list's redraw-on restores the style. This happens only for a shown list, so a
  // hidden list is never made visible.
  if (shown) DefWindowProcW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  if (shown) DefWindowProcW(list_, WM_SETREDRAW, TRUE, 0);
  const SCROLLINFO after = ListScroll();
  const bool moved = before.nMin != after.nMin || before.nMax != after.nMax ||
                     before.nPage != after.nPage || before.nPos != after.nPos;
  // A scroll change, or an area already waiting to be drawn, needs the full repaint including the
  // frame.
  if (moved || pending)
    RedrawWindow(list_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  else  // the scroll bar stands as it was drawn: its repaint is dropped
    RedrawWindow(list_, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME);
  // The client area is always repainted for the new lines; only the frame with its scroll bar may
  // be spared.
  InvalidateRect(list_, nullptr, TRUE);
}

SCROLLINFO MainWindow::ListScroll() const {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  GetScrollInfo(list_, SB_VERT, &si);  // all zero while the list has none
  return si;
}

void MainWindow::SelectListLines(const LineSelection& lines, int topLine) {
  Updating guard(updating_);
  // LB_GETSELITEMS fills at most n entries. A negative result, such as LB_ERR, is clamped to an
  // empty vector.
  const int n = static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0));
  std::vector<int> now(static_cast<std::size_t>(std::max(0, n)));
  const int got = n > 0 ? static_cast<int>(SendMessageW(list_, LB_GETSELITEMS, n,
                                                        reinterpret_cast<LPARAM>(now.data())))
                        : 0;
  now.resize(static_cast<std::size_t>(std::max(0, got)));
  // The selection is rewritten only when it differs, so an unchanged selection keeps its caret.
  // LB_SETSEL with -1 clears every line first.
  if (now != lines) {
    SendMessageW(list_, LB_SETSEL, FALSE, -1);
    for (int l : lines) SendMessageW(list_, LB_SETSEL, TRUE, l);
  }
  // A caret the user moved within the selection stays, so Shift+keys go on extending from the
  // anchor; a selection made elsewhere puts anchor and caret on its first line.
  const int caret = static_cast<int>(SendMessageW(list_, LB_GETCARETINDEX, 0, 0));
  if (!lines.empty() && std::find(lines.begin(), lines.end(), caret) == lines.end()) {
    SendMessageW(list_, LB_SETANCHORINDEX, lines.front(), 0);
    SendMessageW(list_, LB_SETCARETINDEX, lines.front(), FALSE);
  }
  // The top line is set only when the list has lines and its top differs.
  if (n > 0 && SendMessageW(list_, LB_GETTOPINDEX, 0, 0) != topLine)
    SendMessageW(list_, LB_SETTOPINDEX, topLine, 0);
}

std::optional<int> MainWindow::ListTopLine() const {
  if (!list_) return std::nullopt;
  return static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0));
}

void MainWindow::SetStatus(int part, const std::string& text) {
  // The first two parts are drawn raised with SBT_POPOUT; the last part is plain.
  const UINT style = part < 2 ? SBT_POPOUT : 0;
  SendMessageW(status_, SB_SETTEXTW, static_cast<WPARAM>(part) | style,
               reinterpret_cast<LPARAM>(WideFromSjis(text).c_str()));
}

void MainWindow::SetCaption(const std::string& text) {
  SetWindowTextW(hwnd_, WideFromSjis(text).c_str());
}

void MainWindow::ShowMessage(MessageKind kind, const std::string& text) {
  // When answers_.message is set, it takes the message and no box is shown. The same holds for the
  // other answers_ members below.
  if (answers_.message) return answers_.message(kind, text);
  const UINT icon = kind == MessageKind::Error     ? MB_ICONERROR
                    : kind == MessageKind::Warning ? MB_ICONWARNING
                                                   : MB_ICONINFORMATION;
  MessageBoxW(hwnd_, WideFromSjis(text).c_str(), WideFromSjis(kApplicationTitle).c_str(),
              MB_OK | icon);
}

Answer MainWindow::Ask(const std::string& question, bool withCancel) {
  if (answers_.ask) return answers_.ask(question, withCancel);
  const int r =
      MessageBoxW(hwnd_, WideFromSjis(question).c_str(), WideFromSjis(kApplicationTitle).c_str(),
                  (withCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
  // Any result other than Yes or No, including 0 from a box that failed, gives Cancel.
  return r == IDYES ? Answer::Yes : r == IDNO ? Answer::No : Answer::Cancel;
}

std::optional<std::string> MainWindow::AskOpenPath() {
  return answers_.openPath ? answers_.openPath() : FileDialog(hwnd_, false);
}

std::optional<std::string> MainWindow::AskSavePath() {
  return answers_.savePath ? answers_.savePath() : FileDialog(hwnd_, true);
}

void MainWindow::PopupAddEventMenu() {
  RECT wr;
  GetWindowRect(hwnd_, &wr);
  // The add menu opens at a fixed offset from the window's top-left corner, scaled to the DPI.
  Popup(menus().addPopup, {wr.left + Scale(kAddMenuLeft, dpi_), wr.top + Scale(kAddMenuTop, dpi_)});
}

void MainWindow::HideWindow() {
  ShowWindow(hwnd_, SW_HIDE);
}

void MainWindow::ShowPanel() {
  if (editPanel_) editPanel_->Show();
}

void MainWindow::ShowResults(const ResultListContent& content) {
  // The result window is created on first use and then kept. A chosen row goes back to the
  // controller.
  if (!results_)
    results_ = std::make_unique<ResultWindow>([this](int row) { controller_->ResultChosen(row); },
                                              platform_);
  results_->Show(hwnd_, content);
}

std::string MainWindow::DesktopSnapshot(const SnapshotRequest& request) {
  return answers_.snapshot ? answers_.snapshot(request) : TakeDesktopSnapshot(request);
}

void MainWindow::SetDryRunTimer(bool on) {
  // SetTimer with the same id replaces the timer, so turning it on twice still leaves one timer.
  if (on)
    SetTimer(hwnd_, kDryRunTimer, kDryRunTimerMs, nullptr);
  else
    KillTimer(hwnd_, kDryRunTimer);
}

void MainWindow::CloseWindow() {
  RECT wr;
  GetWindowRect(hwnd_, &wr);
  // The position and mode are stored before the windows go, while GetWindowRect still has a window
  // to read.
  StoreCloseState(store_, settings_,
                  {wr.left, wr.top, mode_.editMode(), IsWindowVisible(hwnd_) != FALSE});
  DestroyOwnWindows();
}

// ---- menus and keys ----

void MainWindow::UpdateMenu(HMENU menu) {
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    const UINT id = GetMenuItemID(menu, i);
    bool on = true;
    // GetMenuItemID gives -1 for a submenu. Only a submenu of the list pop-up follows
    // AddEventEnabled; submenus of other menus stay enabled.
    if (id == static_cast<UINT>(-1)) {  // a submenu: "ｲﾍﾞﾝﾄの追加" or one of its groups
      HMENU sub = GetSubMenu(menu, i);
      if (sub && menu == menus().listPopup) on = controller_->AddEventEnabled();
      EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
      continue;
    }
    // Ids of the add-event items follow AddEventEnabled, and command ids follow Enabled. Any other
    // id stays enabled.
    if (KindOfId(static_cast<int>(id)))
      on = controller_->AddEventEnabled();
    else if (Command c = CommandOfId(static_cast<int>(id)); c != Command::None)
      on = Enabled(c);
    EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  }
}

void MainWindow::Popup(HMENU menu, POINT screen) {
  UpdateMenu(menu);
  // The window is brought to the foreground so that the pop-up closes when the user clicks
  // elsewhere.
  SetForegroundWindow(hwnd_);
  // With TPM_RETURNCMD the chosen id comes back instead of being posted, so the command runs here.
  // 0 means the menu was dismissed.
  const int id =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd_, nullptr);
  if (id) OnCommand(id);
}

bool MainWindow::TranslateKeys(MSG* msg) {
  // Only messages for this window or its children are translated; all others pass through
  // untouched.
  if (!hwnd_ || (msg->hwnd != hwnd_ && !IsChild(hwnd_, msg->hwnd))) return false;
  if (editPanel_ && editPanel_->WantsKey(msg)) return false;  // key capture before accelerators
  // F6 anywhere, or Tab in the tree or list, moves between panes when neither Ctrl nor Alt is
  // held, and Shift goes backwards. GetKeyState is negative while a key is down.
  if (msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_F6 ||
       (msg->wParam == VK_TAB && (msg->hwnd == tree_ || msg->hwnd == list_))) &&
      GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
    FocusNextPane(GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  if (msg->message == WM_KEYDOWN && (msg->hwnd == tree_ || msg->hwnd == list_)) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0,
               alt = GetKeyState(VK_MENU) < 0;
    const Command c =
        EditingKeyCommand(static_cast<int>(msg->wParam), ctrl, shift, alt, msg->hwnd == tree_);
    if (c != Command::None) {
      // An editing key is consumed even when its command is disabled, so the control's own
      // handling of that key never runs.
      if (Enabled(c)) OnCommand(CommandId(c));
      return true;
    }
  }
  // The accelerators come last, so the pane keys and editing keys above take precedence over a
  // user shortcut on the same key.
  return menus().accelerators && TranslateAcceleratorW(hwnd_, menus().accelerators, msg);
}

// The panel's first control that takes the focus (the page tabs only switch pages).
HWND MainWindow::PanelFirstControl() const {
  HWND panel = editPanel_ ? editPanel_->hwnd() : nullptr;
  if (!panel || !IsWindowVisible(panel)) return nullptr;
  struct Search {
    HWND tabs, found;
  } search{editPanel_->tabs(), nullptr};
  EnumChildWindows(
      panel,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        // Skips the tabs and any window without WS_TABSTOP, hidden or disabled. Returning FALSE
        // stops the enumeration at the first match.
        if (h == s->tabs || !(GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP) || !IsWindowVisible(h) ||
            !IsWindowEnabled(h))
          return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void MainWindow::FocusNextPane(bool back) {
  HWND focus = GetFocus();
  HWND panelFirst = PanelFirstControl();
  // Focus anywhere else, including inside the panel, counts as the panel. NextPane is told whether
  // the panel has a control to focus.
  const Pane from = focus == tree_ ? Pane::Tree : focus == list_ ? Pane::List : Pane::Panel;
  const Pane to = NextPane(from, back, panelFirst != nullptr);
  SetFocus(to == Pane::Tree ? tree_ : to == Pane::List ? list_ : panelFirst);
}

void MainWindow::OnCommand(int id) {
  // host_, when set, takes every command in place of the controller.
  if (host_)
    host_->ExecuteId(id);
  else
    controller_->ExecuteId(id);
  // The program's own commands (a run, the recorder) change what is enabled without a refresh.
  if (hwnd_ && host_) UpdateButtons();
}

bool MainWindow::Enabled(Command c) const {
  return host_ ? host_->Enabled(c) : controller_->Enabled(c);
}

void MainWindow::ApplyShortcuts(const ShortcutCodes& codes) {
  // The old menus live until the end of the call, after SetMenu has moved the window to the new
  // bar. Freeing them earlier would destroy a bar the window still holds.
  OwnedMainMenus old = std::move(menus_);  // freed once the window holds the new bar
  menus_ = OwnedMainMenus(BuildMainMenus(codes));
  if (hwnd_) SetMenu(hwnd_, menus().bar);
}

void MainWindow::UpdateButtons() {
  for (HWND b : buttons_) {
    const Command c = CommandOfId(GetDlgCtrlID(b));
    const bool on = Enabled(c);
    // EnableWindow is called only when the state changes, which spares the owner-drawn buttons
    // needless repaints.
    if ((IsWindowEnabled(b) != FALSE) != on) EnableWindow(b, on);
  }
}

// ---- the tree ----

int MainWindow::TreeNodeAt(POINT screen) const {
  TVHITTESTINFO hit{};
  hit.pt = screen;
  ScreenToClient(tree_, &hit.pt);
  HTREEITEM item = TreeView_HitTest(tree_, &hit);
  // Only hits on the item, its right side or its indent count. Hits on the expand buttons or empty
  // space give -1.
  if (!item || !(hit.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT))) return -1;
  auto it = std::find(treeItems_.begin(), treeItems_.end(), item);
  return it == treeItems_.end() ? -1 : static_cast<int>(it - treeItems_.begin());
}

LRESULT MainWindow::OnNotify(NMHDR* nm) {
  if (nm->idFrom == kIdTree) {
    // Asked only by the clicks: the selection notices come many to a switch, and under Wine
    // each look at the cursor is a round trip to the display.
    const auto cursor = [] {
      POINT p;
      GetCursorPos(&p);
      return p;
    };
    switch (nm->code) {
      case TVN_SELCHANGEDW: {
        // Changes the view makes itself are ignored; only the user's changes reach the controller.
        if (updating_) return 0;
        auto* tv = reinterpret_cast<NMTREEVIEWW*>(nm);
        auto it = std::find(treeItems_.begin(), treeItems_.end(), tv->itemNew.hItem);
        if (it != treeItems_.end()) {
          controller_->TreeSelect(static_cast<int>(it - treeItems_.begin()));
        }
        return 0;
      }
      case NM_CLICK: {
        const int node = TreeNodeAt(cursor());
        // Clicking the node that is already selected brings no selection notice, so the click
        // selects it again here.
        if (node >= 0 && node == controller_->model().selectedNode())
          controller_->TreeSelect(node);  // TreeClicked on the open group
        return 0;
      }
      case NM_DBLCLK: {
        const int node = TreeNodeAt(cursor());
        if (node >= 0) controller_->TreeDoubleClick(node);
        // A nonzero return keeps the tree from expanding or collapsing a group on a double-click.
        return controller_->model().NodeAt(node).kind == NodeKind::Group;  // no expand
      }
      case NM_RCLICK: {
        const POINT at = cursor();
        const int node = TreeNodeAt(at);
        if (node >= 0 && node != controller_->model().selectedNode()) controller_->TreeSelect(node);
        controller_->Focus(View::Tree);
        Popup(menus().treePopup, at);
        // Returning 1 keeps the tree from also sending WM_CONTEXTMENU.
        return 1;
      }
      case NM_SETFOCUS:
        controller_->Focus(View::Tree);
        return 0;
      case TVN_BEGINDRAGW: {
        auto* tv = reinterpret_cast<NMTREEVIEWW*>(nm);
        auto it = std::find(treeItems_.begin(), treeItems_.end(), tv->itemNew.hItem);
        if (it == treeItems_.end()) return 0;
        const int node = static_cast<int>(it - treeItems_.begin());
        // The controller decides whether the drag may start. The capture then routes mouse
        // messages to Handle, which passes them to TreeDrag while treeDragNode_ is set.
        if (!controller_->TreeDragMayStart(node, GetKeyState(VK_CONTROL) < 0)) return 0;
        treeDragNode_ = node;
        SetCapture(hwnd_);
        return 0;
      }
      default:
        return 0;
    }
  }
  return 0;
}

// ---- the window ----

LRESULT MainWindow::OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // hwnd_ is set at WM_NCCREATE, before CreateWindowExW returns. Until tree_ exists, every message
  // goes to the default procedure.
  if (msg == WM_NCCREATE) hwnd_ = h;
  if (!tree_ || !hwnd_) return DefWindowProcW(h, msg, wp, lp);
  return Handle(msg, wp, lp);
}

// A group dragged in the tree: the drop target follows the cursor; the release drops it, a
// lost capture cancels it.
LRESULT MainWindow::TreeDrag(UINT msg, LPARAM lp) {
  // The cursor is read in screen coordinates, as TreeNodeAt expects, not from lParam's client
  // coordinates.
  POINT p;
  GetCursorPos(&p);
  switch (msg) {
    case WM_MOUSEMOVE: {
      const int node = TreeNodeAt(p);
      TreeView_SelectDropTarget(tree_,
                                node >= 0 ? treeItems_[static_cast<std::size_t>(node)] : nullptr);
      return 0;
    }
    case WM_LBUTTONUP: {
      const int from = treeDragNode_, to = TreeNodeAt(p);
      treeDragNode_ = -1;
      ReleaseCapture();
      TreeView_SelectDropTarget(tree_, nullptr);
      // Dropping on the dragged node itself, or off any node, does nothing.
      if (to >= 0 && to != from) controller_->TreeDrop(from, to);
      return 0;
    }
    default:  // WM_CAPTURECHANGED
      // Only a capture lost to another window cancels here. On a drop, treeDragNode_ is cleared
      // before ReleaseCapture, so that release's WM_CAPTURECHANGED no longer reaches TreeDrag.
      if (reinterpret_cast<HWND>(lp) != hwnd_) {
        treeDragNode_ = -1;
        TreeView_SelectDropTarget(tree_, nullptr);
      }
      return DefWindowProcW(hwnd_, msg, 0, lp);
  }
}

LRESULT MainWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // host_ sees every message first, and takes one by returning true with its result in r.
  if (LRESULT r = 0; host_ && host_->HandleMessage(msg, wp, lp, &r)) return r;
  switch (msg) {
    case WM_SIZE:
      Layout();
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lp) == list_) {
        if (HIWORD(wp) == LBN_SELCHANGE) OnListSelChange();
        return 0;
      }
      // Accelerators send notification code 1, and menu items send 0, the same value as
      // BN_CLICKED. Buttons, menus and keys therefore all reach OnCommand.
      if (HIWORD(wp) == BN_CLICKED || HIWORD(wp) == 1) {
        // A speed button gives the keys back to the view that had them.
        if (lp) SetFocus(controller_->focus() == View::List ? list_ : tree_);
        OnCommand(LOWORD(wp));
      }
      return 0;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<NMHDR*>(lp));
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (mi->CtlType == ODT_LISTBOX) mi->itemHeight = static_cast<UINT>(lineHeight());
      return TRUE;
    }
    case WM_DRAWITEM:
      OnDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_INITMENUPOPUP:
      UpdateMenu(reinterpret_cast<HMENU>(wp));
      return 0;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wp) == list_) {
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // A context menu asked from the keyboard comes with -1, -1 instead of a position, so the
        // pop-up opens at the cursor.
        if (p.x == -1 && p.y == -1) GetCursorPos(&p);
        controller_->Focus(View::List);
        Popup(menus().listPopup, p);
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (treeDragNode_ >= 0) return TreeDrag(msg, lp);
      break;
    case WM_SETFOCUS:  // back to the view that had the focus last
      SetFocus(controller_->focus() == View::List ? list_ : tree_);
      return 0;
    case WM_TIMER:
      if (wp == kDropTimer) OnDropTimer();
      if (wp == kDryRunTimer) controller_->DryRunSlice();
      return 0;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lp);
      // The new DPI is in the high word of wParam. The controls are rescaled first, then the
      // window takes the rectangle the system suggests.
      ApplyDpi(HIWORD(wp));
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_CLOSE:
      // When QueryClose refuses, returning 0 without DefWindowProcW keeps the window open.
      if (controller_->QueryClose()) CloseWindow();
      return 0;
    case WM_DESTROY:
      if (platform_) platform_->UnregisterOwnWindow(reinterpret_cast<Hwnd>(hwnd_));
      // Clearing hwnd_ makes TranslateKeys and OnCommand stop using the destroyed window. The bar
      // is released because the window destroyed it.
      hwnd_ = nullptr;
      menus_.BarDestroyedWithWindow();
      if (quitOnClose_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace qv::ui
