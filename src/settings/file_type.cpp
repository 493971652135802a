/*
 * Registers the .qxd file type in a ClassesRegistry; the type name and description are written
 * only on first registration.
 */
#include "settings/file_type.h"

#include "platform/cp932.h"

namespace qv {

void RegisterMacroFileType(ClassesRegistry& registry, std::string_view programPath) {
  const std::string path(programPath);
  const bool known = registry.KeyExists(".qxd");
  if (!known) {
    registry.SetDefaultValue(".qxd", "qxdFile");
    registry.SetDefaultValue("qxdFile", Sjis("Quorvandelixﾌｧｲﾙ"));
  }
  // The icon and the open command are written on every call, so they follow programPath.
  registry.SetDefaultValue("qxdFile\\DefaultIcon", path + ",2");
  registry.SetDefaultValue("qxdFile\\shell\\open\\command", "\"" + path + "\" \"%1\"");
  if (!known) registry.NotifyAssociationsChanged();
}

}  // namespace qv
