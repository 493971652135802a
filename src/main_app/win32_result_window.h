// The result window TQvdxRF: a list of results (the check's findings) in a report list of
// its own window, owned by the main window. It shows what the ResultList controller gives
// and reports the row the user selects; it decides nothing.
#pragma once

#include <functional>

#include "editor/result_list.h"
#include "platform/win32_platform.h"
// windows.h after the platform headers.
#include "main_app/win32_handles.h"
#include "main_app/win32_window_base.h"
#include "platform/win32_windows.h"

namespace qv::ui {

inline constexpr const wchar_t* kResultWindowClassW = L"TQvdxRF";

class ResultWindow : private WindowBase {
 public:
  // `chosen` gets the row the user selects. `platform`, when given, learns that the window
  // is one of the program's own.
  ResultWindow(std::function<void(int row)> chosen, Win32Platform* platform);
  ~ResultWindow() override;
  ResultWindow(const ResultWindow&) = delete;
  ResultWindow& operator=(const ResultWindow&) = delete;

  // Creates the window on first use beside `owner`, at its DPI; then fills, shows and
  // raises it.
  void Show(HWND owner, const ResultListContent& content);

  HWND hwnd() const { return hwnd_; }
  HWND list() const { return list_; }
  int dpi() const { return dpi_; }

 private:
  LRESULT OnMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) override;
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  bool Create(HWND owner);
  void ApplyDpi(int dpi);
  void Fill();

  std::function<void(int)> chosen_;
  Win32Platform* platform_;
  ResultListContent content_;
  HWND hwnd_ = nullptr, list_ = nullptr;
  OwnedFont font_;
  int dpi_ = 96;
  int filling_ = 0;  // the window is filling its list: selections are not the user's
};

}  // namespace qv::ui
