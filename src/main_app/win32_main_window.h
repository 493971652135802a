// The main window TQvdxMF: the group tree TB1, the event list LB2, the status bar SBar, the
// speed buttons, the menus and the empty edit-panel area. It implements the controller's
// view and turns messages into controller calls; the rules live in MainController.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/main_controller.h"
#include "main_app/win32_drawn_icons.h"
#include "main_app/win32_edit_panel.h"
#include "main_app/win32_main_menus.h"
#include "main_app/win32_result_window.h"
#include "main_app/win32_window_base.h"
#include "platform/win32_platform.h"
#include "settings/settings.h"
// windows.h after the platform headers.
#include "platform/win32_windows.h"
// windows.h first.
#include <commctrl.h>

namespace qv::ui {

// Where questions, messages and file names come from: message boxes and the standard
// file dialogs unless a test answers them.
struct MainWindowAnswers {
  std::function<Answer(const std::string& question, bool withCancel)> ask;
  std::function<void(MessageKind, const std::string&)> message;
  std::function<std::optional<std::string>()> openPath;
  std::function<std::optional<std::string>()> savePath;
  // The desktop a dry run meets (a desktop file's JSON); the real desktop unless a test
  // gives one.
  std::function<std::string(const SnapshotRequest&)> snapshot;
};

// What the program adds to the window: it sees every message first and takes over the
// commands and the rules that enable them.
class MainWindowHost {
 public:
  virtual ~MainWindowHost() = default;
  virtual bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) = 0;
  virtual void ExecuteId(int id) = 0;
  virtual bool Enabled(Command c) = 0;
};

class MainWindow : public MainView, private WindowBase {
 public:
  // `platform`, when given, learns that the window is one of the program's own.
  MainWindow(SettingsStore& store, Win32Platform* platform, MainWindowAnswers answers = {});
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates the window (hidden unless `show`) at its stored or centred place with a new
  // document of one group. `quitOnClose`: the program ends when the window is destroyed.
  bool Create(HINSTANCE instance, bool show, bool quitOnClose);
  // Destroys the window (and its children) without asking or storing anything.
  void Destroy() { DestroyOwnWindows(); }

  HWND hwnd() const { return hwnd_; }
  HWND tree() const { return tree_; }
  HWND list() const { return list_; }
  HWND statusBar() const { return status_; }
  HWND panelArea() const { return panelArea_; }
  EditPanel* editPanel() const { return editPanel_.get(); }
  // The result window, once a check has shown it.
  ResultWindow* resultWindow() const { return results_.get(); }
  HWND button(Command c) const;
  const MainMenus& menus() const { return menus_.get(); }
  MainController& controller() { return *controller_; }
  const Settings& settings() const { return settings_; }
  int dpi() const { return dpi_; }
  int lineHeight() const;

  // The keys of the message loop: editing keys in the tree or the list, then the
  // accelerators. True when the message was used.
  bool TranslateKeys(MSG* msg);
  // Makes the items of a menu match the rules (what the window does before a menu opens).
  void UpdateMenu(HMENU menu);
  void UpdateButtons();
  // SetSC: the menus and the accelerators rebuilt with new shortcut codes.
  void ApplyShortcuts(const ShortcutCodes& codes);
  void SetHost(MainWindowHost* host) { host_ = host; }
  MainWindowHost* host() const { return host_; }
  ModeFlag& mode() { return mode_; }

  // ---- MainView ----
  void ShowTree(const std::vector<TreeNodeText>& nodes) override;
  void SelectTreeNode(int node) override;
  void ShowList(const std::vector<ListLine>& lines) override;
  void SelectListLines(const LineSelection& lines, int topLine) override;
  std::optional<int> ListTopLine() const override;
  void UpdateCommandStates() override { UpdateButtons(); }
  void SetStatus(int part, const std::string& text) override;
  void SetCaption(const std::string& text) override;
  void ShowMessage(MessageKind kind, const std::string& text) override;
  Answer Ask(const std::string& question, bool withCancel) override;
  std::optional<std::string> AskOpenPath() override;
  std::optional<std::string> AskSavePath() override;
  void PopupAddEventMenu() override;
  void HideWindow() override;
  void CloseWindow() override;
  void ShowPanel() override;
  void ShowResults(const ResultListContent& content) override;
  std::string DesktopSnapshot(const SnapshotRequest& request) override;
  void SetDryRunTimer(bool on) override;

 private:
  LRESULT OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) override;
  LRESULT OnSubclassed(HWND h, UINT_PTR id, UINT msg, WPARAM wp, LPARAM lp) override;
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleList(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT TreeDrag(UINT msg, LPARAM lp);
  bool CreateChildren();
  void ApplyDpi(int dpi);
  void Layout();
  void OnCommand(int id);
  LRESULT OnNotify(NMHDR* nm);
  void OnDrawItem(DRAWITEMSTRUCT* di);
  void DrawListLine(const DRAWITEMSTRUCT* di);
  void DrawButton(const DRAWITEMSTRUCT* di);
  bool Enabled(Command c) const;
  int TreeNodeAt(POINT screen) const;
  SCROLLINFO ListScroll() const;  // the event list's scroll bar as it stands
  void OnListSelChange();
  void OnDropTimer();
  void EndListDrag(bool drop, POINT client);
  void Popup(HMENU menu, POINT screen);
  HWND PanelFirstControl() const;
  void FocusNextPane(bool back);

  // One guard level per nested change the window makes to its own controls.
  struct Updating {
    explicit Updating(int& n) : n_(n) { ++n_; }
    ~Updating() { --n_; }
    int& n_;
  };

  SettingsStore& store_;
  Win32Platform* platform_;
  MainWindowAnswers answers_;
  Settings settings_;
  ModeFlag mode_;
  std::unique_ptr<MainController> controller_;
  OwnedMainMenus menus_;
  MainWindowHost* host_ = nullptr;
  std::unique_ptr<EditPanel> editPanel_;
  std::unique_ptr<ResultWindow> results_;

  HWND hwnd_ = nullptr, tree_ = nullptr, list_ = nullptr, status_ = nullptr, panelArea_ = nullptr,
       tooltip_ = nullptr;
  std::vector<HWND> buttons_;
  OwnedFont font_;
  OwnedImageList treeImages_;
  std::optional<PictureStrip> kindPictures_;  // the event kinds' icons at the window's DPI
  int dpi_ = 96;
  bool quitOnClose_ = false;

  std::vector<HTREEITEM> treeItems_;
  std::vector<ListLine> lines_;
  int updating_ = 0;  // the window itself is changing a control: ignore its notifications

  // Dragging a group in the tree or a line in the list.
  int treeDragNode_ = -1;
  int listPressLine_ = -1;
  POINT listPressAt_{};
  bool listDragging_ = false;
};

}  // namespace qv::ui
