/*
 * Implements the settings store and the file-type classes registry over the current user's
 * registry hive. Each call opens its key, does one read or write, and closes it again. Names and
 * values arrive as code page 932 and are converted to UTF-16 for the wide registry functions, then
 * back when read. Reads never create keys; writes create a missing section or class key.
 */
#include "settings/win32_registry.h"

#include <shlobj.h>
#include <windows.h>

#include <vector>

#include "platform/cp932.h"

namespace qv {
namespace {

constexpr const char* kSettingsRoot = "Software\\Brenquist\\Quorva\\";
constexpr const char* kClassesRoot = "Software\\Classes\\";

// Each char16_t unit is copied into a wchar_t, which holds UTF-16 on Windows.
std::wstring Wide(std::string_view sjis) {
  std::u16string u = Cp932ToUtf16(sjis);
  return std::wstring(u.begin(), u.end());
}

std::string Narrow(const std::wstring& w) {
  return Utf16ToCp932(std::u16string(w.begin(), w.end()));
}

// Opens (or creates) a key below HKEY_CURRENT_USER; returns null on failure.
HKEY OpenUserKey(const std::string& path, bool create) {
  HKEY key = nullptr;
  std::wstring wide = Wide(path);
  // Creating asks for read and write access. Opening asks only for read, which is all ReadString
  // and KeyExists need.
  LONG rc = create ? RegCreateKeyExW(HKEY_CURRENT_USER, wide.c_str(), 0, nullptr, 0,
                                     KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                   : RegOpenKeyExW(HKEY_CURRENT_USER, wide.c_str(), 0, KEY_READ, &key);
  return rc == ERROR_SUCCESS ? key : nullptr;
}

bool SetString(HKEY key, const wchar_t* name, std::string_view value) {
  std::wstring wide = Wide(value);
  // REG_SZ sizes are in bytes and include the terminator, so "abc" is 4 wchar_t or 8 bytes.
  DWORD bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()), bytes) ==
         ERROR_SUCCESS;
}

}  // namespace

std::optional<std::string> RegistrySettingsStore::ReadString(std::string_view section,
                                                             std::string_view name) {
  HKEY key = OpenUserKey(kSettingsRoot + std::string(section), false);
  if (!key) return std::nullopt;
  std::wstring wideName = Wide(name);
  DWORD type = 0, bytes = 0;
  std::optional<std::string> result;
  // The first query passes no buffer and learns only the type and size. Values that are not
  // strings yield nothing.
  if (RegQueryValueExW(key, wideName.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // One wchar_t more than the reported size leaves room for a terminator even when the stored
    // data lacks one.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, wideName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS) {
      buffer.back() = L'\0';  // a stored string need not be terminated
      // Building from data() stops at the first null, so the text is cut there.
      result = Narrow(std::wstring(buffer.data()));
    }
  }
  // The key is closed on every path once it has been opened, whether or not the read succeeded.
  RegCloseKey(key);
  return result;
}

bool RegistrySettingsStore::WriteString(std::string_view section, std::string_view name,
                                        std::string_view value) {
  HKEY key = OpenUserKey(kSettingsRoot + std::string(section), true);
  if (!key) return false;
  bool ok = SetString(key, Wide(name).c_str(), value);
  RegCloseKey(key);
  return ok;
}

bool RegistryClassesRegistry::KeyExists(std::string_view keyName) {
  HKEY key = OpenUserKey(kClassesRoot + std::string(keyName), false);
  if (!key) return false;
  RegCloseKey(key);
  return true;
}

bool RegistryClassesRegistry::SetDefaultValue(std::string_view keyName, std::string_view value) {
  HKEY key = OpenUserKey(kClassesRoot + std::string(keyName), true);
  if (!key) return false;
  // A null value name writes the key's default value.
  bool ok = SetString(key, nullptr, value);
  RegCloseKey(key);
  return ok;
}

void RegistryClassesRegistry::NotifyAssociationsChanged() {
  // SHCNF_FLUSH makes the call return only after the shell has handled the notice of changed
  // associations.
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST | SHCNF_FLUSH, nullptr, nullptr);
}

}  // namespace qv
