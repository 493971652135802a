// The main window created in this test program, with in-memory settings and scripted answers,
// and the moves a user makes on it: tree and list selections, menu commands, keys and drags
// sent as the window's own messages.
#pragma once

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/doc_json.h"
#include "document/macro_file.h"
#include "document/store.h"
#include "main_app/main_window_ids.h"
#include "main_app/win32_main_window.h"
#include "platform/cp932.h"
#include "win_test_util.h"

namespace qvtest {

// The text of a cell of a report-view list (a result window), as code page 932.
inline std::string CellText(HWND lv, int row, int column) {
  wchar_t buf[512] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buf;
  item.cchTextMax = 512;
  SendMessageW(lv, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return qv::SjisFromWide(buf);
}

// The lines selected in the main window's event list.
inline std::vector<int> SelectedLines(HWND list) {
  std::vector<int> lines(100);
  const auto n = SendMessageW(list, LB_GETSELITEMS, 100, reinterpret_cast<LPARAM>(lines.data()));
  lines.resize(static_cast<std::size_t>(std::max<LRESULT>(0, n)));
  return lines;
}

// A document from a JSON file of the examples folder (the form `quorva build` reads).
// A document from the JSON text `quorva build` reads; the reader's message, empty when it took it.
inline std::string DocumentOfJson(const qv::cli::Json& json, qv::MacroDocument& doc) {
  std::string error;
  if (!qv::cli::DocumentFromJson(json, doc, error) && error.empty()) error = "refused";
  return error;
}

inline qv::MacroDocument ExampleDocument(const char* name) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/examples/" + name);
  qv::MacroDocument doc;
  DocumentOfJson(qv::cli::Json::parse(in), doc);
  return doc;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool SaveDocument(qv::MacroDocument doc, const std::string& path) {
  return qv::FileSaveOpen(doc, 1, path).ok();
}

// The screen's pixels under a window's rectangle, top row first, 0x00RRGGBB each.
inline std::vector<std::uint32_t> ScreenPixels(HWND hwnd, int* width = nullptr,
                                               int* height = nullptr) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (width) *width = w;
  if (height) *height = h;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> out(p, p + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return out;
}

// Copies the window's rectangle from the screen and writes it as a 24-bit BMP file.
inline bool WriteWindowBmp(HWND hwnd, const std::string& path) {
  int w = 0, h = 0;
  const std::vector<std::uint32_t> pixels = ScreenPixels(hwnd, &w, &h);
  const DWORD stride = static_cast<DWORD>((w * 3 + 3) & ~3);
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih;
  ih.biWidth = w;
  ih.biHeight = h;  // bottom-up, as the file stores it
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + stride * static_cast<DWORD>(h);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&ih), sizeof ih);
  std::string row(stride, '\0');
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                     static_cast<std::size_t>(x)];
      row[static_cast<std::size_t>(x) * 3] = static_cast<char>(c & 0xFF);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>((c >> 8) & 0xFF);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>((c >> 16) & 0xFF);
    }
    out.write(row.data(), static_cast<std::streamsize>(stride));
  }
  return out.good();
}

inline void Settle(HWND hwnd) {
  SetForegroundWindow(hwnd);
  RedrawWindow(hwnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  WaitFor([] { return false; }, 400);
}

struct TestWindow {
  qv::MemorySettingsStore store;
  std::deque<qv::Answer> answers;
  std::vector<std::string> questions, messages;  // UTF-8
  std::deque<std::optional<std::string>> openPaths, savePaths;
  std::function<std::string(const qv::SnapshotRequest&)> snapshot;  // the dry run's desktop
  // Set before Create: the dry run reads the real desktop as the program does, not `snapshot`
  // (without either it sees an empty desktop).
  bool realDesktop = false;
  std::unique_ptr<qv::ui::MainWindow> window;

  bool Create() {
    qv::ui::MainWindowAnswers a;
    a.ask = [this](const std::string& q, bool) {
      questions.push_back(qv::Cp932ToUtf8(q));
      if (answers.empty()) return qv::Answer::Yes;
      qv::Answer r = answers.front();
      answers.pop_front();
      return r;
    };
    a.message = [this](qv::MessageKind, const std::string& t) {
      messages.push_back(qv::Cp932ToUtf8(t));
    };
    a.openPath = [this] { return Next(openPaths); };
    a.savePath = [this] { return Next(savePaths); };
    if (!realDesktop)
      a.snapshot = [this](const qv::SnapshotRequest& r) { return snapshot ? snapshot(r) : "{}"; };
    window = std::make_unique<qv::ui::MainWindow>(store, nullptr, a);
    if (!window->Create(GetModuleHandleW(nullptr), true, false)) return false;
    SetForegroundWindow(window->hwnd());
    Pump();
    return true;
  }
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto p = q.front();
    q.pop_front();
    return p;
  }
  HWND hwnd() const { return window->hwnd(); }
  HWND tree() const { return window->tree(); }
  HWND list() const { return window->list(); }

  // Opens a file through the Open command and its (scripted) dialog.
  void Open(const std::string& path) {
    openPaths.push_back(path);
    Command(qv::Command::Open);
  }
  void Command(qv::Command c) { Id(qv::CommandId(c)); }
  void Id(int id) { SendMessageW(hwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0); }

  std::vector<HTREEITEM> TreeItems() const {
    std::vector<HTREEITEM> items;
    for (HTREEITEM root = TreeView_GetRoot(tree()); root;
         root = TreeView_GetNextSibling(tree(), root)) {
      items.push_back(root);
      for (HTREEITEM c = TreeView_GetChild(tree(), root); c; c = TreeView_GetNextSibling(tree(), c))
        items.push_back(c);
    }
    return items;
  }
  std::string TreeText(HTREEITEM item, int* image = nullptr) const {
    wchar_t buf[256] = {};
    TVITEMW it{};
    it.mask = TVIF_TEXT | TVIF_IMAGE;
    it.hItem = item;
    it.pszText = buf;
    it.cchTextMax = 256;
    SendMessageW(tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    if (image) *image = it.iImage;
    return qv::SjisFromWide(buf);
  }
  // A click on a tree node: the selection changes, then the tree reports the click.
  void SelectNode(int node) {
    SetFocus(tree());
    HTREEITEM item = TreeItems()[static_cast<std::size_t>(node)];
    TreeView_SelectItem(tree(), item);
    RECT r;
    TreeView_GetItemRect(tree(), item, &r, TRUE);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(tree(), &p);
    SetCursorPos(p.x, p.y);
    WaitFor([&] {
      POINT c;
      GetCursorPos(&c);
      return c.x == p.x && c.y == p.y;
    });
    NMHDR nm{tree(), static_cast<UINT_PTR>(qv::ui::kIdTree), static_cast<UINT>(NM_CLICK)};
    SendMessageW(hwnd(), WM_NOTIFY, qv::ui::kIdTree, reinterpret_cast<LPARAM>(&nm));
  }
  // Lines as another program reads them (LB_GETTEXT), as code-page-932 bytes.
  std::vector<std::string> ListLines() const {
    std::vector<std::string> out;
    const int n = static_cast<int>(SendMessageW(list(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::wstring w(static_cast<std::size_t>(SendMessageW(list(), LB_GETTEXTLEN, i, 0)), L'\0');
      SendMessageW(list(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(w.data()));
      out.push_back(qv::SjisFromWide(w));
    }
    return out;
  }
  // A click selection in the list: the lines selected, then the list's notification.
  void SelectLines(const std::vector<int>& lines) {
    SetFocus(list());
    SendMessageW(list(), LB_SETSEL, FALSE, -1);
    for (int l : lines) SendMessageW(list(), LB_SETSEL, TRUE, l);
    SendMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(qv::ui::kIdList, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list()));
  }
  std::string Status(int part) const {
    wchar_t buf[512] = {};
    SendMessageW(window->statusBar(), SB_GETTEXTW, static_cast<WPARAM>(part),
                 reinterpret_cast<LPARAM>(buf));
    return qv::SjisFromWide(buf);
  }
  // A key pressed in the focused control, through the program's message loop step.
  void Key(HWND target, int vk, bool ctrl = false, bool shift = false) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    SetFocus(target);
    MSG msg{target, WM_KEYDOWN, static_cast<WPARAM>(vk), 1, 0, {}};
    if (!window->TranslateKeys(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    keys[VK_CONTROL] = 0;
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }
  // Dragging line `from` onto line `to` with the left button.
  void DragLine(int from, int to) {
    RECT a, b;
    SendMessageW(list(), LB_GETITEMRECT, from, reinterpret_cast<LPARAM>(&a));
    SendMessageW(list(), LB_GETITEMRECT, to, reinterpret_cast<LPARAM>(&b));
    const LPARAM pa = MAKELPARAM(a.left + 20, (a.top + a.bottom) / 2);
    const LPARAM pb = MAKELPARAM(b.left + 20, (b.top + b.bottom) / 2);
    SetFocus(list());
    SendMessageW(list(), WM_LBUTTONDOWN, MK_LBUTTON, pa);
    SendMessageW(list(), WM_MOUSEMOVE, MK_LBUTTON, pb);
    SendMessageW(list(), WM_LBUTTONUP, 0, pb);
  }
  // Dragging the group of tree node `from` onto node `to`.
  void DragNode(int from, int to) {
    auto items = TreeItems();
    NMTREEVIEWW nm{};
    nm.hdr.hwndFrom = tree();
    nm.hdr.idFrom = qv::ui::kIdTree;
    nm.hdr.code = TVN_BEGINDRAGW;
    nm.itemNew.hItem = items[static_cast<std::size_t>(from)];
    SendMessageW(hwnd(), WM_NOTIFY, qv::ui::kIdTree, reinterpret_cast<LPARAM>(&nm));
    RECT r;
    TreeView_GetItemRect(tree(), items[static_cast<std::size_t>(to)], &r, TRUE);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(tree(), &p);
    SetCursorPos(p.x, p.y);
    WaitFor([&] {
      POINT c;
      GetCursorPos(&c);
      return c.x == p.x && c.y == p.y;
    });
    SendMessageW(hwnd(), WM_LBUTTONUP, 0, 0);
  }
  // The document as the Save command writes it.
  std::vector<std::uint8_t> SavedBytes(const std::string& path) {
    savePaths.push_back(path);
    Command(qv::Command::SaveAs);
    return ReadBytes(path);
  }
};

}  // namespace qvtest
