/*
 * Builds the program-folder and per-user paths for QvpSys.sdf, then reads and writes the variable
 * store across them. Reads pick the newer file first. Writes try the program folder before the
 * per-user one.
 */
#include "settings/variable_backup.h"

#include <cstdint>
#include <utility>

#include "document/file_access.h"
#include "document/variable_file.h"
#include "platform/cp932.h"

namespace qv {

VariableBackupPlaces BackupPlaces(const std::string& programFolder,
                                  const std::string& userDataFolder) {
  VariableBackupPlaces p;
  p.programFile = programFolder + kVariableBackupFile;
  if (!userDataFolder.empty()) {
    // The per-user path reuses the folder's last character as its separator, so "D:\Data\" gives
    // "D:\Data\Quorvandelix\QvpSys.sdf".
    const char separator = userDataFolder.back();
    p.userFolder = userDataFolder + kUserFolderName + separator;
    p.userFile = p.userFolder + kVariableBackupFile;
  }
  return p;
}

std::string ReadVariableBackup(const VariableBackupPlaces& places, VariableBlock& vars) {
  std::string first = places.programFile, second = places.userFile;
  std::int64_t programTime = 0, userTime = 0;
  // The per-user file is tried first when it has a write time and the program file has none or an
  // older one. Equal times keep the program folder first.
  if (!second.empty() && FileWriteTime(second, userTime) &&
      (!FileWriteTime(first, programTime) || userTime > programTime))
    std::swap(first, second);
  // When the first file fails to read, the second is still tried.
  for (const std::string& path : {first, second})
    if (!path.empty() && ReadVariableFile(path, vars).ok()) return path;
  vars = VariableBlock{};
  return {};
}

std::string WriteVariableBackup(const VariableBackupPlaces& places, const VariableBlock& vars) {
  if (WriteVariableFile(places.programFile, vars).ok()) return places.programFile;
  // The per-user folder is only made after the program folder refused the write.
  if (places.userFile.empty() || !MakeFolder(places.userFolder)) return {};
  return WriteVariableFile(places.userFile, vars).ok() ? places.userFile : std::string();
}

std::string BackupNotSavedMessage(const VariableBackupPlaces& places) {
  std::string text = Sjis("変数ﾃﾞｰﾀを保存できませんでした");
  // An empty per-user path is left out of the message.
  for (const std::string* path : {&places.programFile, &places.userFile})
    if (!path->empty()) text += "\n" + *path;
  return text;
}

}  // namespace qv
