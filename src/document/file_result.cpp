/*
 * Supplies the fixed Shift-JIS messages for file outcomes and wraps them in FileResult values.
 * Each message function returns the Sjis conversion of a UTF-8 literal. SaveResult turns the
 * WriteStatus of a replacing save into the matching result and message.
 */
#include "document/file_result.h"

#include "document/file_access.h"
#include "platform/cp932.h"
#include "platform/version.h"

namespace qv {

const std::string& MacroNotSupportedMessage() {
  // QV_VERSION is joined by literal concatenation, so it must expand to a string literal.
  return Sjis("Quorvandelix Ver" QV_VERSION "に対応したﾌｧｲﾙではありません");
}
const std::string& FileNotFoundMessage() {
  return Sjis("ファイルが見つかりません");
}
const std::string& ReadErrorMessage() {
  return Sjis(
      "ﾌｧｲﾙの読み込み中に入出力ｴﾗｰが発生しました（ﾃﾞｰﾀが途中で終わっているか、壊れています）");
}
const std::string& WriteErrorMessage() {
  return Sjis("ﾌｧｲﾙの書き込み中に入出力ｴﾗｰが発生しました。元のﾌｧｲﾙは変更されていません");
}
const std::string& GroupFileMissingMessage() {
  return Sjis("これは単体ﾌｧｲﾙを動作させるための実行ﾌｧｲﾙです。");
}
const std::string& GroupFileNotSupportedMessage() {
  return Sjis("対応ﾊﾞｰｼﾞｮﾝで作成されたﾌｧｲﾙではありません");
}

const std::string& FolderMessage() {
  return Sjis("ﾌｧｲﾙではなくﾌｫﾙﾀﾞが指定されています");
}

const std::string& ReadOnlyMessage() {
  return Sjis("ﾌｧｲﾙが読み取り専用のため書き込めません。元のﾌｧｲﾙは変更されていません");
}

FileResult Refused(const std::string& message) {
  return {FileStatus::Refused, message};
}
FileResult ReadError() {
  return {FileStatus::IoError, ReadErrorMessage()};
}
FileResult WriteError() {
  return {FileStatus::IoError, WriteErrorMessage()};
}
FileResult FolderError() {
  return {FileStatus::IoError, FolderMessage()};
}
FileResult SaveResult(WriteStatus status) {
  switch (status) {
    case WriteStatus::Ok:
      // A default FileResult means status Ok with an empty message.
      return {};
    case WriteStatus::Folder:
      return FolderError();
    case WriteStatus::ReadOnly:
      return {FileStatus::IoError, ReadOnlyMessage()};
    case WriteStatus::Error:
      // Error breaks out to the shared return below, so it, and any status the cases miss, reports
      // the write error.
      break;
  }
  return WriteError();
}

}  // namespace qv
