#include "document/file_result.h"

#include "platform/cp932.h"

namespace qv {

const std::string& MacroNotSupportedMessage() {
  return Sjis("Quorvandelix Ver2.19に対応したﾌｧｲﾙではありません");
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

FileResult Refused(const std::string& message) {
  return {FileStatus::Refused, message};
}
FileResult ReadError() {
  return {FileStatus::IoError, ReadErrorMessage()};
}
FileResult WriteError() {
  return {FileStatus::IoError, WriteErrorMessage()};
}

}  // namespace qv
