// The outcome of opening or saving one of the system's files, with the message (Shift-JIS)
// that the caller shows when the file was refused or could not be read or written.
#pragma once

#include <string>

#include "document/file_access.h"

namespace qv {

enum class FileStatus {
  Ok,
  Missing,  // no file at the path: opening does nothing
  Refused,  // not a file of a supported kind or version
  IoError,  // short, unreadable or unplaceable data, or a failed write
};

struct FileResult {
  FileStatus status = FileStatus::Ok;
  std::string message;  // code page 932; empty when Ok
  bool ok() const { return status == FileStatus::Ok; }
};

// The system's messages, as code-page-932 bytes.
const std::string& MacroNotSupportedMessage();  // macro file of another kind or a newer version
const std::string& FileNotFoundMessage();       // the Open command's file does not exist
const std::string& ReadErrorMessage();          // the input/output error while reading
const std::string& WriteErrorMessage();         // the input/output error while saving
const std::string& GroupFileMissingMessage();   // the player finds no group file beside it
const std::string& GroupFileNotSupportedMessage();
const std::string& FolderMessage();    // a folder was named where a file is expected
const std::string& ReadOnlyMessage();  // the file to save over may not be written

FileResult Refused(const std::string& message);
FileResult ReadError();
FileResult WriteError();
FileResult FolderError();
FileResult SaveResult(WriteStatus status);  // a replacing save's outcome, with its message

}  // namespace qv
