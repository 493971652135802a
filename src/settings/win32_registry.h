// The Windows side of the settings: the current user's registry.
#pragma once

#include "settings/file_type.h"
#include "settings/settings_store.h"

namespace qv {

// Sections are subkeys of HKEY_CURRENT_USER\Software\Brenquist\Quorva; values are REG_SZ.
class RegistrySettingsStore : public SettingsStore {
 public:
  std::optional<std::string> ReadString(std::string_view section, std::string_view name) override;
  bool WriteString(std::string_view section, std::string_view name,
                   std::string_view value) override;
};

// HKEY_CURRENT_USER\Software\Classes.
class RegistryClassesRegistry : public ClassesRegistry {
 public:
  bool KeyExists(std::string_view key) override;
  bool SetDefaultValue(std::string_view key, std::string_view value) override;
  void NotifyAssociationsChanged() override;
};

}  // namespace qv
