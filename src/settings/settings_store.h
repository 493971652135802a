// Where the program keeps its preferences: named string values in two sections
// ("SecOption" and "ShortCut"). On Windows this is the current user's registry key
// "\Software\Brenquist\Quorva" (win32_registry_store.cpp); tests use the memory store.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qv {

inline constexpr const char* kSectionOption = "SecOption";
inline constexpr const char* kSectionShortcut = "ShortCut";

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text (code page 932), or nothing when the value or its section is missing.
  virtual std::optional<std::string> ReadString(std::string_view section,
                                                std::string_view name) = 0;
  // Returns false when the value could not be written.
  virtual bool WriteString(std::string_view section, std::string_view name,
                           std::string_view value) = 0;
};

class MemorySettingsStore : public SettingsStore {
 public:
  std::map<std::pair<std::string, std::string>, std::string> values;

  std::optional<std::string> ReadString(std::string_view section, std::string_view name) override {
    auto it = values.find({std::string(section), std::string(name)});
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool WriteString(std::string_view section, std::string_view name,
                   std::string_view value) override {
    values[{std::string(section), std::string(name)}] = std::string(value);
    return true;
  }
};

}  // namespace qv
