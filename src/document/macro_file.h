// The macro file (.qxd): a 64-byte signature, a 2-byte version and the group table and the
// six store tables column by column. Older versions are upgraded when they are opened.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/file_result.h"
#include "document/model.h"

namespace qv {

inline constexpr std::uint16_t kMacroFileVersion = 4;
inline constexpr std::size_t kSignatureBytes = 64;
inline constexpr std::string_view kMacroSignature =
    "Quorvandelix macro document file, versioned layout.";
inline constexpr std::string_view kOldMacroSignature =
    "Quorvandelix macro document file";  // version 0, no field

// The bytes of a save: the document's group table and store as they are. Empty when the
// document cannot be represented (more than 100 groups or 65535 rows in a table).
std::optional<std::vector<std::uint8_t>> SerializeMacro(const MacroDocument& doc);

// Reads a macro file's bytes into out.groups and out.store and upgrades them to version 4.
// A group count above 100 is a read error, like an event count above 100.
// On any failure `out` is left exactly as it was. `version` receives the version read.
FileResult ParseMacro(std::span<const std::uint8_t> bytes, MacroDocument& out,
                      int* version = nullptr);

// Upgrades content read from a file of the given version to version 4, in place.
void VarChanger(MacroDocument& doc, int version);

// mode 0: open the file at path (nothing happens when there is none); on success the
// group table and store are replaced, runEnabled follows enabled, no group is being edited,
// the current file is the path and the document is unmodified. On refusal or a read error
// the document is unchanged.
// mode 1: save the group table and store (the caller wrote the edited group back first).
// The file is replaced only once the new one is complete; a failed save leaves it intact.
// On success the current file is the path and the document is unmodified.
// `versionRead`, when given, receives the version of an opened file before its upgrade.
FileResult FileSaveOpen(MacroDocument& doc, int mode, const std::string& path,
                        int* versionRead = nullptr);

}  // namespace qv
