// Quorvandelix.exe started from a test as a user starts it: on a macro file, with the registry
// of a first start, its main window found and closed again at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "main_window_util.h"
#include "player_util.h"
#include "settings/startup.h"
#include "support/event_builders.h"

namespace qvtest {

inline constexpr const wchar_t* kSettingsKey = L"Software\\Brenquist\\Quorva";

inline std::wstring ExePath() {
  return ProgramDir() + L"..\\..\\src\\main_app\\Quorvandelix.exe";
}

inline int CountMainWindows() {
  int n = 0;
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        wchar_t cls[64] = {};
        GetClassNameW(h, cls, 64);
        if (_wcsicmp(cls, L"TQvdxMF") == 0 &&
            SendMessageW(h, qv::kIdentifyMessage, 0, 0) == qv::kMainWindowAnswer)
          ++*reinterpret_cast<int*>(p);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&n));
  return n;
}

inline std::string Caption(HWND h) {
  wchar_t text[256] = {};
  GetWindowTextW(h, text, 256);
  return qv::Cp932ToUtf8(qv::SjisFromWide(text));
}

inline std::wstring ReadSetting(const wchar_t* name) {
  wchar_t value[512] = {};
  DWORD size = sizeof value;
  const std::wstring key = std::wstring(kSettingsKey) + L"\\SecOption";
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS)
    return L"(missing)";
  return value;
}

inline void WriteSetting(const wchar_t* name, const wchar_t* value) {
  const std::wstring key = std::wstring(kSettingsKey) + L"\\SecOption";
  RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, value,
                  static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

// A macro of one enabled group titled `title` (UTF-8) that holds `events`.
inline qv::MacroDocument OneGroupMacro(const char* title, const std::vector<qv::Event>& events) {
  qv::MacroDocument doc;
  qv::Group g;
  g.title.set(qv::Sjis(title));
  g.enabled = 1;
  doc.groups.push_back(g);
  doc.edit = qv::EditBuffer{};
  doc.edit.count = static_cast<std::uint8_t>(events.size());
  std::copy(events.begin(), events.end(), doc.edit.slots.begin());
  qv::StoreGroup(doc, 0);
  doc.edit = qv::EditBuffer{};
  return doc;
}

// A macro whose first group creates `folder`\`name` after a second, then waits another one.
inline qv::MacroDocument FolderMacro(const std::string& folder, const std::string& name) {
  qv::Event make = qv::test::Timed(qv::EventKind::FolderCreate, 10);
  std::memcpy(make.params[0].text.bytes.data(), folder.data(), folder.size());
  std::memcpy(make.params[0].text.bytes.data() + 125, name.data(), name.size());
  return OneGroupMacro("ﾌｫﾙﾀﾞ作成", {make, qv::test::Timed(qv::EventKind::Beep, 10)});
}

// The program started on a macro file with the registry as a first start finds it; the
// settings are removed again at the end.
struct ProgramExe {
  TempDir dir;
  std::wstring file;
  std::unique_ptr<Process> exe;
  HWND main = nullptr;

  // `options`: "SecOption" values written before the start.
  explicit ProgramExe(
      const qv::MacroDocument& doc,
      std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> options = {}) {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    for (const auto& [name, value] : options) WriteSetting(name, value);
    file = (dir.path() / L"macro.qxd").wstring();
    EXPECT_TRUE(SaveDocument(doc, qv::SjisFromWide(file)));
    exe = std::make_unique<Process>(ExePath(), L"\"" + file + L"\"");
    EXPECT_TRUE(exe->started());
    // The window of this process: a running player's window class differs only in case, which
    // the system ignores (its class name may read back in either spelling).
    WaitFor([&] {
      return (main = WindowOfProcess(exe->pid(), L"TQvdxMF", true)) && IsWindowVisible(main);
    });
  }
  ~ProgramExe() {
    if (main && IsWindow(main)) {
      PostMessageW(main, WM_CLOSE, 0, 0);
      AnswerBox(exe->pid(), IDYES);  // "ｱﾌﾟﾘｹｰｼｮﾝを終了しますか？"
    }
    exe->Wait(5000);
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
  }
  void Command(qv::Command c) const {
    PostMessageW(main, WM_COMMAND, static_cast<WPARAM>(qv::CommandId(c)), 0);
  }
  void SelectFirstGroup() const {
    HWND tree = GetDlgItem(main, qv::ui::kIdTree);
    auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    auto first = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
  }
};

inline const char* const kEditing = "Quorvandelix Ver2.19  [ 編集中 ]";
inline const char* const kWatching = "Quorvandelix Ver2.19  [ 監視中 ]";

}  // namespace qvtest
