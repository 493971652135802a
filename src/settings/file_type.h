// The association of the macro file type ".qxd" with the program, written at every start.
// It goes under the current user's classes key, which needs no administrator rights and
// which Windows merges into the classes root.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qv {

// Keys below the classes root, with '\\' separators ("qxdFile\\DefaultIcon").
class ClassesRegistry {
 public:
  virtual ~ClassesRegistry() = default;
  virtual bool KeyExists(std::string_view key) = 0;
  // Sets the default value of a key, creating the key when needed; texts are code page 932.
  virtual bool SetDefaultValue(std::string_view key, std::string_view value) = 0;
  // Tells the shell, flushed, that file associations changed.
  virtual void NotifyAssociationsChanged() = 0;
};

class MemoryClassesRegistry : public ClassesRegistry {
 public:
  std::map<std::string, std::string> defaults;  // key -> default value
  int notifications = 0;

  bool KeyExists(std::string_view key) override { return defaults.count(std::string(key)) != 0; }
  bool SetDefaultValue(std::string_view key, std::string_view value) override {
    defaults[std::string(key)] = std::string(value);
    return true;
  }
  void NotifyAssociationsChanged() override { ++notifications; }
};

// When ".qxd" exists only the icon and the open command are rewritten; otherwise all four
// values are written and the shell is notified.
void RegisterMacroFileType(ClassesRegistry& registry, std::string_view programPath);

}  // namespace qv
