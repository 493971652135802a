// The edit panel EditTab1 under the tree and the list: one fixed set of controls created once
// (labels, spin edits with their sign buttons, drop-down lists, edits, radio buttons, the tab
// control, the palette's capture tools, the colour preview, the token buttons) that is shown,
// captioned and placed from the panel description of the current selection. It decides
// nothing: every change is a panel operation applied to the model, then the controller
// redraws the list line, the tree and the status bar.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/main_controller.h"
#include "editor/panel_controller.h"
#include "editor/panel_description.h"
#include "editor/panel_placement.h"
#include "main_app/win32_handles.h"
#include "main_app/win32_window_base.h"
#include "platform/platform.h"
// windows.h after the platform headers.
#include "platform/win32_windows.h"
// windows.h first.
#include <commctrl.h>

namespace qv::ui {

// A control's text.
std::wstring TextOf(HWND h);

class EditPanel : private WindowBase {
 public:
  // Without a platform the panel reads the screen through one of its own.
  EditPanel(MainController& controller, Platform* platform);
  ~EditPanel() override;
  EditPanel(const EditPanel&) = delete;
  EditPanel& operator=(const EditPanel&) = delete;

  // Creates the panel filling `area` (it follows the area's size and its window's DPI).
  bool Create(HWND area);
  // Shows what the panel description of the current selection says (under the update guard).
  void Show();
  // Re-reads the window's DPI: fonts, images and placement.
  void DpiChanged();
  // True when a key message belongs to one of the panel's edits (every key in the key-capture
  // field, all but function keys elsewhere): the window's shortcuts leave it alone.
  bool WantsKey(const MSG* msg) const;

  HWND hwnd() const { return panel_; }
  HWND tabs() const { return tab_; }
  // The control of a component name ("XText", "SCB2", "HiLText1", "IMZah", "StrN1", ...):
  // for a spin edit its edit. Null for an unknown name.
  HWND control(const std::string& name) const;
  // The sign or "個別" button of a spin edit.
  HWND signButton(const std::string& name) const;
  // The label controls (shown or hidden), in creation order.
  const std::vector<HWND>& labels() const { return labels_; }
  const PanelDescription& view() const { return view_; }
  // What the refusal balloon says while it is up (empty when it is not).
  const std::wstring& balloonText() const { return tipText_; }
  HWND balloon() const { return balloon_; }
  // The panel's rules: the program gives it the player's cursor glide.
  PanelController& panelController() { return panelCtl_; }

 private:
  struct Spin {
    HWND sign = nullptr, edit = nullptr, updown = nullptr;
  };
  struct Named {
    std::string name;
    HWND hwnd = nullptr;
    std::vector<std::string> items;  // a drop-down's items as shown
  };

  static constexpr UINT_PTR kBalloonTimer = 1;  // hides the refusal balloon

  // What a subclassed window is: the area the panel fills, or one of its fields.
  enum SubclassTag : UINT_PTR { kArea = 1, kField = 2 };
  LRESULT OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) override;
  LRESULT OnSubclassed(HWND h, UINT_PTR id, UINT msg, WPARAM wp, LPARAM lp) override;
  LRESULT Handle(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleEdit(HWND h, UINT msg, WPARAM wp, LPARAM lp, bool& done);
  LRESULT HandleTool(HWND h, UINT msg, WPARAM wp, LPARAM lp);

  void CreateControls();
  void CreateControl(const PanelControl& c);
  HWND Child(const wchar_t* cls, DWORD style, const std::string& name, DWORD exStyle = 0);
  void ApplyFonts();
  int ComboItemHeight() const;
  void Fill(PanelDescription v);
  void FillControl(const PanelElement& e);
  void FillCombo(const PanelElement& e);
  void Layout();
  void MoveControls(const PanelPlacement& at);
  HWND WindowOf(const Placed& p);
  void Scroll(int to);
  void EnsureVisible(HWND h);

  void OnCommand(HWND from, int code);
  void OnButton(const std::string& name);
  void OnEditChange(const std::string& name, HWND edit);
  void Report(const PanelResult& r);
  void ShowBalloon(HWND edit, const std::string& utf8);
  void HideBalloon();
  std::size_t CaretBytes(HWND edit) const;
  void Inserted(HWND edit, const PanelResult& r);
  void Pick(const ButtonRoute& route);
  void DrawSymbolItem(const DRAWITEMSTRUCT* di);
  void PaintTool(HWND h, HDC dc);
  const std::string& NameOf(HWND h) const;

  MainController& controller_;
  std::unique_ptr<Platform> ownPlatform_;
  Platform& platform_;
  PanelController panelCtl_;
  PanelDescription view_;

  HWND area_ = nullptr, panel_ = nullptr, body_ = nullptr, tab_ = nullptr, tooltip_ = nullptr;
  HWND balloon_ = nullptr;
  std::wstring tipText_;  // the balloon's text while it is shown
  std::map<std::string, Spin> spins_;
  std::vector<Named> named_;  // drop-downs, edits, radio buttons, tools and buttons
  std::vector<HWND> labels_;
  std::vector<std::string> tabTexts_;
  std::string layoutKey_;  // what the controls were placed for
  std::string shownItem_;  // which item the panel shows (a new one scrolls to the top)
  OwnedFont font_;
  OwnedCursor captureCursor_;
  OwnedImageList symbols_;
  ATOM toolClass_ = 0;  // the palette tools' window class
  int dpi_ = 96;
  int guard_ = 0;        // the panel is filling its controls: handlers write nothing
  bool refill_ = false;  // a change of the person's was forwarded: fill even an equal view
  int scrollY_ = 0, contentH_ = 0;
  bool swallowChar_ = false;  // the key-capture field took the key: drop its character
  HWND capturing_ = nullptr;  // the palette tool being dragged
};

}  // namespace qv::ui
