/*
 * Holds the single table of event kinds, one row per code, and answers lookups by numeric code. A
 * lookup can return the row itself, its storage class, or its menu caption, menu group or list
 * text as code-page-932 bytes. Unknown codes give nullptr, kClassPlain, or a reference to a shared
 * empty string. FindEventKind indexes the table by code minus one instead of searching, so the
 * rows must stay in code order, starting at 1, with no gaps.
 */
#include "document/event_kind.h"

#include <array>

#include "platform/cp932.h"

namespace qv {
namespace {

// Menu group captions shared by many rows; each row's menuGroup points at one of these five
// literals.
constexpr const char* kMouse = "ﾏｳｽ関連";
constexpr const char* kSpecial = "特殊操作関連";
constexpr const char* kData = "ﾃﾞｰﾀ処理関連";
constexpr const char* kWindow = "ｳｨﾝﾄﾞｳ関連";
constexpr const char* kFile = "ﾌｧｲﾙ操作関連";

// code, name, menu caption, menu group, list text, storage class
constexpr std::array<EventKindInfo, kEventKindCount> kKinds{{
    {1, "LeftClick", "左ｸﾘｯｸ", kMouse, "左ｸﾘｯｸ", kClassPlain},
    {2, "RightClick", "右ｸﾘｯｸ", kMouse, "右ｸﾘｯｸ", kClassPlain},
    {3, "LeftDoubleClick", "左ﾀﾞﾌﾞﾙｸﾘｯｸ", kMouse, "左ﾀﾞﾌﾞﾙｸﾘｯｸ", kClassPlain},
    {4, "CursorMove", "ｶｰｿﾙ移動", kMouse, "移動", kClassPlain},
    {5, "KeyInput", "ｷｰ入力", kSpecial, "ｷｰ入力", kClassLongText},
    {6, "LeftDrag", "左ﾄﾞﾗｯｸﾞ", kMouse, "左ﾄﾞﾗｯｸﾞ", kClassPlain},
    {7, "LeftDrop", "左ﾄﾞﾛｯﾌﾟ", kMouse, "左ﾄﾞﾛｯﾌﾟ", kClassPlain},
    {8, "Loop", "ﾙｰﾌﾟ", kData, "ﾙｰﾌﾟ", kClassPlain},
    {9, "MenuSelect", "ﾒﾆｭｰ選択", kSpecial, "ﾒﾆｭｰ選択", kClassShortText},
    {10, "WindowToFront", "最前面化", kWindow, "最前面化", kClassShortText},
    {11, "WindowClose", "ｳｨﾝﾄﾞｳ閉じる", kWindow, "ｳｨﾝﾄﾞｳ閉じる", kClassShortText},
    {12, "WindowMove", "ｳｨﾝﾄﾞｳ移動", kWindow, "ｳｨﾝﾄﾞｳ移動", kClassShortText},
    {13, "GroupCall", "ｸﾞﾙｰﾌﾟ", kData, "ｸﾞﾙｰﾌﾟ", kClassPlain},
    {14, "Branch", "条件分岐", kData, "条件分岐", kClassBranch},
    {15, "BranchEnd", "分岐外", kData, "分岐外", kClassBranch},
    {16, "Label", "ﾗﾍﾞﾙ", kData, "ﾗﾍﾞﾙ", kClassPlain},
    {17, "WindowMaximize", "ｻｲｽﾞ最大化", kWindow, "ｻｲｽﾞ最大化", kClassShortText},
    {18, "WindowMinimize", "ｻｲｽﾞ最小化", kWindow, "ｻｲｽﾞ最小化", kClassShortText},
    {19, "ColorSearch", "色の検索", kMouse, "色の検索", kClassColor},
    {20, "EndOperation", "操作終了", kData, "操作終了", kClassPlain},
    {21, "WindowToBack", "最下面化", kWindow, "最下面化", kClassShortText},
    {22, "RightDoubleClick", "右ﾀﾞﾌﾞﾙｸﾘｯｸ", kMouse, "右ﾀﾞﾌﾞﾙｸﾘｯｸ", kClassPlain},
    {23, "RightDrag", "右ﾄﾞﾗｯｸﾞ", kMouse, "右ﾄﾞﾗｯｸﾞ", kClassPlain},
    {24, "RightDrop", "右ﾄﾞﾛｯﾌﾟ", kMouse, "右ﾄﾞﾛｯﾌﾟ", kClassPlain},
    {25, "WindowRestore", "ｻｲｽﾞ標準化", kWindow, "ｻｲｽﾞ標準化", kClassShortText},
    {26, "Data", "ﾃﾞｰﾀ", kData, "ﾃﾞｰﾀ", kClassShortText},
    {27, "Beep", "警告音", kSpecial, "警告音", kClassPlain},
    {28, "SpecialWait", "特殊ｳｴｲﾄ", kSpecial, "特殊ｳｴｲﾄ", kClassPlain},
    {29, "RunFile", "ﾌｧｲﾙの実行", kSpecial, "ﾌｧｲﾙの実行", kClassLongText},
    {30, "TextInput", "文章の入力", kSpecial, "文章の入力", kClassLongText},
    {31, "WindowResize", "ｻｲｽﾞ変更", kWindow, "ｻｲｽﾞ変更", kClassShortText},
    {32, "GetText", "文字の取得", kSpecial, "文字の取得", kClassShortText},
    {33, "MessageBox", "ﾒｯｾｰｼﾞﾎﾞｯｸｽ", kSpecial, "ﾒｯｾｰｼﾞﾎﾞｯｸｽ", kClassShortText},
    {34, "OpenUrl", "URL", kSpecial, "URL", kClassLongText},
    {35, "FolderCreate", "ﾌｫﾙﾀﾞ作成", kFile, "ﾌｫﾙﾀﾞ作成", kClassLongText},
    {36, "FileDelete", "削除", kFile, "削除", kClassLongText},
    {37, "FileCopy", "ｺﾋﾟｰ", kFile, "ｺﾋﾟｰ", kClassLongText},
    {38, "FileMove", "移動", kFile, "移動", kClassLongText},
    {39, "FileRename", "名前変更", kFile, "名前変更", kClassLongText},
}};

// A lasting empty string, so the text accessors can return a reference for unknown codes.
const std::string kEmpty;

}  // namespace

const EventKindInfo* FindEventKind(int code) {
  // The validity check comes first, so codes such as 0 or 40 never index the table. Code 14 reads
  // kKinds[13], the Branch row.
  return IsValidEventKind(code) ? &kKinds[static_cast<std::size_t>(code - 1)] : nullptr;
}

std::int16_t StorageClassOf(int code) {
  const EventKindInfo* k = FindEventKind(code);
  // Unknown codes fall back to the plain class, so callers always get a usable class.
  return k ? k->storageClass : static_cast<std::int16_t>(kClassPlain);
}

const std::string& MenuCaptionSjis(int code) {
  const EventKindInfo* k = FindEventKind(code);
  // Both branches yield a reference: the Sjis conversion of the row's caption, or kEmpty.
  return k ? Sjis(k->menuCaption) : kEmpty;
}
const std::string& MenuGroupSjis(int code) {
  const EventKindInfo* k = FindEventKind(code);
  return k ? Sjis(k->menuGroup) : kEmpty;
}
const std::string& ListTextSjis(int code) {
  const EventKindInfo* k = FindEventKind(code);
  return k ? Sjis(k->listText) : kEmpty;
}

}  // namespace qv
