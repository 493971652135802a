// Where the variable store is kept between runs of the program: "QvpSys.sdf" in the
// program's folder, or, when that folder may not be written (a protected install, a
// read-only share), the same file in a per-user folder of the program's.
#pragma once

#include <string>

#include "document/model.h"

namespace qv {

inline constexpr const char* kVariableBackupFile = "QvpSys.sdf";
inline constexpr const char* kUserFolderName = "Quorvandelix";

struct VariableBackupPlaces {
  std::string programFile;  // the program folder's backup
  std::string userFolder;   // the per-user folder, ending with a separator; empty: none known
  std::string userFile;     // the backup in it; empty: none known
};

// `programFolder` and `userDataFolder` (the user's local application data, where the
// per-user folder is made) end with a separator; an empty `userDataFolder` gives no fallback.
VariableBackupPlaces BackupPlaces(const std::string& programFolder,
                                  const std::string& userDataFolder);

// Reads the backup into `vars`: the program folder's file, else the per-user one; when both
// exist the newer wins, so values written to the fallback while the program's folder could
// not be written are not shadowed by an older file there. Returns the file read, or empty
// (and `vars` zeroed) when none could be read.
std::string ReadVariableBackup(const VariableBackupPlaces& places, VariableBlock& vars);

// Writes the backup to the program's folder, else to the per-user folder (created when
// missing); each is a replacing save. Returns the file written, or empty when neither place
// took it.
std::string WriteVariableBackup(const VariableBackupPlaces& places, const VariableBlock& vars);

// The message when neither place took the backup: the text and the files tried, one a line
// (code page 932).
std::string BackupNotSavedMessage(const VariableBackupPlaces& places);

}  // namespace qv
