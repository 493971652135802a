// The main program's dialogs created from the library in this process, driven from a second
// thread as a user would drive them: hot keys set, buttons pressed, the save dialog answered.
// Each dialog also leaves a screenshot (BMP) under build/win/shots for a person to look at.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "document/event_kind.h"
#include "document/group_export.h"
#include "document/store.h"
#include "platform/cp932.h"
#include "settings/settings.h"
#include "settings/win32_registry.h"
// windows.h after the platform headers.
#include "main_app/win32_group_file_dialog.h"
#include "main_app/win32_help.h"
#include "main_app/win32_options_dialog.h"
#include "main_app/win32_ui_metrics.h"
#include "main_app/win32_version_dialog.h"
#include "win_test_util.h"
// The common controls after windows.h.
#include <commctrl.h>

namespace {

namespace fs = std::filesystem;

// A visible top-level window of this process with the class (and owner, when given).
HWND FindOwnWindow(const wchar_t* cls, HWND owner = nullptr, int timeoutMs = 10000) {
  struct Search {
    const wchar_t* cls;
    HWND owner;
    HWND found;
  } s{cls, owner, nullptr};
  const auto deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  while (!s.found && GetTickCount64() < deadline) {
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
          auto* q = reinterpret_cast<Search*>(lp);
          wchar_t name[64];
          DWORD pid = 0;
          GetWindowThreadProcessId(h, &pid);
          if (pid != GetCurrentProcessId() || !IsWindowVisible(h)) return TRUE;
          GetClassNameW(h, name, 64);
          if (lstrcmpW(name, q->cls) != 0) return TRUE;
          if (q->owner && GetWindow(h, GW_OWNER) != q->owner) return TRUE;
          q->found = h;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&s));
    if (!s.found) Sleep(20);
  }
  return s.found;
}

// Runs the modal dialog on this thread while `script` drives it from another. A dialog the
// script leaves open is cancelled after a while so that a failing test still ends.
void Drive(const wchar_t* cls, const std::function<void(HWND)>& script,
           const std::function<void()>& run) {
  std::atomic<bool> closed{false};
  std::atomic<bool> found{false};
  std::thread driver([&] {
    HWND d = FindOwnWindow(cls);
    found = d != nullptr;
    if (d) script(d);
    for (int i = 0; i < 300 && !closed; ++i) Sleep(20);
    if (!closed)
      if (HWND w = FindOwnWindow(cls, nullptr, 0)) PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
  });
  run();
  closed = true;
  driver.join();
  EXPECT_TRUE(found) << "no window of class " << qv::SjisFromWide(cls);
}

void Click(HWND dialog, int id) {
  SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::wstring Text(HWND dialog, int id) {
  wchar_t buf[256] = {};
  GetDlgItemTextW(dialog, id, buf, 256);
  return buf;
}

// The dialog as it is on the screen, as a 32-bit BMP under build/win/shots (NAME-DPI.bmp).
void Screenshot(HWND dialog, const char* name) {
  SetForegroundWindow(dialog);
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  Sleep(400);
  RECT r;
  GetWindowRect(dialog, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  auto* px = static_cast<BYTE*>(bits);
  for (int i = 0; i < w * h; ++i) px[4 * i + 3] = 255;  // opaque: BitBlt leaves alpha 0
  const fs::path dir = fs::path(std::string("Z:") + QV_BINARY_DIR) / "shots";
  fs::create_directories(dir);
  const fs::path file =
      dir / (std::string(name) + "-" + std::to_string(qv::ui::WindowDpi(dialog)) + ".bmp");
  BITMAPFILEHEADER fh{};
  const DWORD image = static_cast<DWORD>(w) * static_cast<DWORD>(h) * 4;
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  fh.bfSize = fh.bfOffBits + image;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
  out.write(static_cast<const char*>(bits), image);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

// What a user does to switch tabs: the tab control selects and tells its dialog.
void SelectTab(HWND dialog, int index) {
  HWND tab = GetDlgItem(dialog, qv::options_ids::kTabs);
  SendMessageW(tab, TCM_SETCURSEL, index, 0);
  NMHDR hdr{tab, static_cast<UINT_PTR>(qv::options_ids::kTabs), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageW(dialog, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

void SetHotKey(HWND dialog, int row, BYTE vk, BYTE flags = 0) {
  SendDlgItemMessageW(dialog, qv::options_ids::kFirstHotKey + row, HKM_SETHOTKEY,
                      MAKEWORD(vk, flags), 0);
}

TEST(OptionsDialog, OkStoresTheWaitAndMovesAShortcutCancelChangesNothing) {
  using namespace qv::options_ids;
  qv::MemorySettingsStore store;
  qv::Settings s = qv::ReadSettings(store, 1024, 768);
  std::wstring shownWait, shownFirstLabel;
  bool ok = false;
  Drive(
      qv::kOptionsDialogClass,
      [&](HWND d) {
        shownWait = Text(d, kWaitSeconds) + L"." + Text(d, kWaitTenths);
        shownFirstLabel = Text(d, kFirstRowLabel);
        Screenshot(d, "options");
        SetDlgItemTextW(d, kWaitSeconds, L"3");
        SetDlgItemTextW(d, kWaitTenths, L"7");
        SendDlgItemMessageW(d, kFirstRecordFlag + 7, BM_SETCHECK, BST_UNCHECKED, 0);  // keys
        SelectTab(d, 1);                                                              // "ﾏｳｽ"
        SetHotKey(d, 0, VK_F9);                 // "左ｸﾘｯｸ"
        SetHotKey(d, 4, 'X', HOTKEYF_CONTROL);  // "右ｸﾘｯｸ": an editing key, refused
        Screenshot(d, "options-mouse-tab");
        Click(d, IDOK);
      },
      [&] { ok = qv::RunOptionsDialog(nullptr, store, s); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(shownWait, L"1.0");
  EXPECT_EQ(shownFirstLabel, qv::WideFromSjis(qv::Sjis("手動実行      :")));
  EXPECT_EQ(s.times, 37);
  EXPECT_FALSE(s.record.keys);
  EXPECT_EQ(s.shortcuts.edit(qv::kScTestRun), 0);
  EXPECT_EQ(s.shortcuts.event(1), 120);
  EXPECT_EQ(store.ReadString(qv::kSectionOption, "Times"), "37");
  EXPECT_EQ(store.ReadString(qv::kSectionOption, "RecKey"), "0");
  EXPECT_EQ(store.ReadString(qv::kSectionShortcut, "EdtSc0"), "0");
  EXPECT_EQ(store.ReadString(qv::kSectionShortcut, "EvnSc1"), "120");
  EXPECT_EQ(store.ReadString(qv::kSectionShortcut, "EvnSc2"), "0");
  EXPECT_FALSE(store.ReadString(qv::kSectionOption, "WatchModes"));

  // Cancel after edits on two tabs: nothing stored, nothing written.
  const auto before = store.values;
  const qv::Settings inUse = s;
  Drive(
      qv::kOptionsDialogClass,
      [&](HWND d) {
        SetDlgItemTextW(d, kWaitSeconds, L"9");
        SetHotKey(d, 1, 'R', HOTKEYF_CONTROL);
        SelectTab(d, 2);
        SetHotKey(d, 0, VK_F2);
        Click(d, IDCANCEL);
      },
      [&] { ok = qv::RunOptionsDialog(nullptr, store, s); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(store.values, before);
  EXPECT_EQ(s.times, inUse.times);
  EXPECT_EQ(s.shortcuts, inUse.shortcuts);
}

// A value of the program's registry key, as the registry holds it (REG_SZ).
std::wstring RegistryText(const wchar_t* section, const wchar_t* name) {
  const std::wstring key = std::wstring(L"Software\\Brenquist\\Quorva\\") + section;
  wchar_t buf[64] = {};
  DWORD bytes = sizeof buf;
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buf, &bytes))
    return L"<missing>";
  return buf;
}

TEST(OptionsDialog, OkWritesTheRegistry) {
  HKEY existing = nullptr;
  const bool hadKey = RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Brenquist\\Quorva", 0, KEY_READ,
                                    &existing) == ERROR_SUCCESS;
  if (existing) RegCloseKey(existing);
  if (hadKey) GTEST_SKIP() << "the program's settings exist in this prefix; not touched";
  qv::RegistrySettingsStore store;
  qv::Settings s = qv::ReadSettings(store, 1024, 768);
  Drive(
      qv::kOptionsDialogClass,
      [&](HWND d) {
        SetDlgItemTextW(d, qv::options_ids::kWaitSeconds, L"0");
        SetDlgItemTextW(d, qv::options_ids::kWaitTenths, L"4");
        SelectTab(d, 1);
        SetHotKey(d, 0, VK_F9);
        Click(d, IDOK);
      },
      [&] { qv::RunOptionsDialog(nullptr, store, s); });
  EXPECT_EQ(RegistryText(L"SecOption", L"Times"), L"4");
  EXPECT_EQ(RegistryText(L"ShortCut", L"EdtSc0"), L"0");
  EXPECT_EQ(RegistryText(L"ShortCut", L"EvnSc1"), L"120");
  EXPECT_EQ(RegistryText(L"SecOption", L"WinTop"), L"<missing>");
  // The next start gives the manual run its default again.
  EXPECT_EQ(qv::ReadSettings(store, 1024, 768).shortcuts.edit(qv::kScTestRun), 120);
  // The prefix is left as it was found: the program's other tests expect an empty start.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Brenquist\\Quorva");
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Brenquist");
}

qv::MacroDocument TwoEventDocument() {
  qv::MacroDocument doc;
  qv::NewDocument(doc);
  qv::GoEvents(doc, 0);
  doc.edit.count = 2;
  doc.edit.slots[0].kind = static_cast<std::uint8_t>(qv::EventKind::RunFile);
  doc.edit.slots[0].params[0].text.set("notepad.exe");
  doc.edit.slots[1].kind = static_cast<std::uint8_t>(qv::EventKind::Beep);
  doc.edit.slots[1].wait = 5;
  qv::GoEvents(doc, -1);
  return doc;
}

// Answers the save dialog that the group-file dialog opens with a file name (or cancels it).
void AnswerSaveDialog(HWND owner, const std::wstring& path) {
  HWND save = FindOwnWindow(L"#32770", owner);
  ASSERT_NE(save, nullptr);
  if (path.empty()) {
    PostMessageW(save, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  SetDlgItemTextW(save, 0x47c, path.c_str());
  PostMessageW(save, WM_COMMAND, IDOK, 0);
}

TEST(GroupFileDialog, CreateWritesTheExportOfTheChosenOptionsCancelWritesNothing) {
  using namespace qv::group_file_ids;
  const qv::MacroDocument doc = TwoEventDocument();
  qvtest::TempDir tmp;
  const fs::path made = tmp.path() / L"Made.qgd";
  std::wstring shownName;
  LRESULT shownKey = 0;
  bool shownDefaults = false, written = false;
  Drive(
      qv::kGroupFileDialogClass,
      [&](HWND d) {
        shownKey = SendDlgItemMessageW(d, kStopKey, HKM_GETHOTKEY, 0, 0);
        shownDefaults =
            IsDlgButtonChecked(d, kRealCursorOn) && IsDlgButtonChecked(d, kStopWindowOn);
        Screenshot(d, "group-file");
        SendDlgItemMessageW(d, kStopKey, HKM_SETHOTKEY, MAKEWORD('A', HOTKEYF_CONTROL), 0);
        Click(d, kRealCursorOff);
        // "作成開始" opens the save dialog: posted, since the click returns only when it closes.
        PostMessageW(d, WM_COMMAND, MAKEWPARAM(kCreate, BN_CLICKED), 0);
        AnswerSaveDialog(d, made.wstring());
      },
      [&] {
        // The dialog collects; the program writes what it collected.
        const auto request = qv::RunGroupFileDialog(nullptr, 2123);
        written = request && qv::ExportGroupFile(doc, 0, request->options, request->path).ok();
      });
  EXPECT_EQ(shownKey, MAKEWORD(VK_F12, HOTKEYF_CONTROL));
  EXPECT_TRUE(shownDefaults);
  ASSERT_TRUE(written);
  qv::GroupFileOptions options;
  options.stopKey = 2065;
  options.realCursor = false;
  options.stopWindow = true;
  const fs::path core = tmp.path() / L"core.qgd";
  ASSERT_TRUE(qv::ExportGroupFile(doc, 0, options, qv::SjisFromWide(core.wstring())).ok());
  std::ifstream a(made, std::ios::binary), b(core, std::ios::binary);
  const std::string madeBytes{std::istreambuf_iterator<char>(a), {}};
  const std::string coreBytes{std::istreambuf_iterator<char>(b), {}};
  EXPECT_EQ(madeBytes.size(), 142976u);
  EXPECT_TRUE(madeBytes == coreBytes);

  // "ｷｬﾝｾﾙ", and "作成開始" with the save dialog cancelled: no file, nothing reported written.
  for (bool viaSaveDialog : {false, true}) {
    Drive(
        qv::kGroupFileDialogClass,
        [&](HWND d) {
          if (!viaSaveDialog) return Click(d, kCancel);
          PostMessageW(d, WM_COMMAND, MAKEWPARAM(kCreate, BN_CLICKED), 0);
          AnswerSaveDialog(d, L"");
        },
        [&] { written = qv::RunGroupFileDialog(nullptr, 123).has_value(); });
    EXPECT_FALSE(written) << viaSaveDialog;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 2);
}

TEST(VersionDialog, ShowsTheVersionAndClosesWithOk) {
  std::wstring version;
  Drive(
      qv::kVersionDialogClass,
      [&](HWND d) {
        version = Text(d, qv::kVersionTextId);
        Screenshot(d, "version");
        Click(d, IDOK);
      },
      [&] { qv::RunVersionDialog(nullptr); });
  EXPECT_EQ(version, L"Version 2.19");
}

TEST(Help, TheHelpFileFirstThenTheGuideEachOnlyWhenPresent) {
  qvtest::TempDir tmp;
  const std::wstring folder = tmp.path().wstring() + L"\\";
  auto put = [&](const wchar_t* name) { std::ofstream(tmp.path() / name) << "x"; };
  EXPECT_TRUE(qv::HelpCandidates(folder).empty());
  put(qv::kUserGuideFile);
  EXPECT_EQ(qv::HelpCandidates(folder), std::vector<std::wstring>{folder + L"Quorvandelix.html"});
  put(L"Quorvandelix.HLP");
  EXPECT_EQ(qv::HelpCandidates(folder), (std::vector<std::wstring>{folder + L"Quorvandelix.HLP",
                                                                   folder + L"Quorvandelix.html"}));
  // The guide is built beside the program.
  EXPECT_TRUE(fs::exists(fs::path(std::string("Z:") + QV_BINARY_DIR) / "src/main_app" /
                         qv::kUserGuideFile));
}

}  // namespace
