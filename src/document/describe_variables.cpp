/*
 * Produces the event-list line of one variable entry as Shift-JIS bytes. Numbers and coordinates
 * are formatted and quoted. Strings and window titles are cut with CutForVariableLine before
 * quoting. Window entries pick a prefix or a fixed text by their find mode. Literals are written
 * in UTF-8 and converted through Sjis.
 */
#include "document/describe_variables.h"

#include <array>

#include "platform/cp932.h"

namespace qv {
namespace {

struct WindowPrefix {
  const char* fullList;
  const char* singleLine;
};

// Find modes 0 .. 2 show the title or class after one of these.
constexpr std::array<WindowPrefix, 3> kWindowPrefixes = {{
    {"類似ﾀｲﾄﾙ  :  ", "類似ﾀｲﾄﾙ   :  "},
    {"同一ﾀｲﾄﾙ  :  ", "同一ﾀｲﾄﾙ   :  "},
    {"同一ｸﾗｽ   :  ", "同一ｸﾗｽ    :  "},
}};
// Find modes 3 .. 5 show a fixed text.
constexpr std::array<const char*, 3> kWindowFixed = {"最前面", "最下面", "実行時座標下"};

constexpr std::array<const char*, 2> kPointPrefixes = {"絶対座標    :  ", "ｳｨﾝﾄﾞｳ基準 :  "};

// Appended rather than `"\"" + ...`: GCC 12 at -O3 mistakes the prepend for an overlapping
// copy (-Wrestrict).
std::string Quoted(std::string_view text) {
  std::string q;
  // Room for the text plus the two quote characters.
  q.reserve(text.size() + 2);
  q += '"';
  q += text;
  q += '"';
  return q;
}

std::size_t At(int entry) {
  return static_cast<std::size_t>(entry);
}

std::string WindowLine(const VariableBlock& block, int entry, VariableLineForm form) {
  int mode = block.windowMode[At(entry)];
  // Modes 0 .. 2 show a prefix and the quoted, cut title or class; the form picks the prefix
  // variant with one more blank.
  if (mode < static_cast<int>(kWindowPrefixes.size())) {
    const WindowPrefix& p = kWindowPrefixes[static_cast<std::size_t>(mode)];
    return Sjis(form == VariableLineForm::SingleLine ? p.singleLine : p.fullList) +
           Quoted(CutForVariableLine(block.windowText[At(entry)].view()));
  }
  // Modes from 3 up to kWindowModeUnderPoint index kWindowFixed from mode - 3, so mode 4 shows
  // kWindowFixed[1].
  if (mode < kWindowModeUnderPoint) return Sjis(kWindowFixed[static_cast<std::size_t>(mode - 3)]);
  if (mode == kWindowModeUnderPoint) {
    return Sjis("ﾃﾞｰﾀ座標下:  ") +
           Quoted(Sjis("座標ﾃﾞｰﾀ ") + std::to_string(block.windowSecond[At(entry)] + 1));
  }
  return {};  // an unknown find mode has no text
}

}  // namespace

std::string CutForVariableLine(std::string_view sjis, std::size_t maxChars) {
  std::size_t chars = 0, pos = 0;
  std::size_t cut = std::string_view::npos;
  while (pos < sjis.size()) {
    // The cut is only set when a character remains after maxChars have been counted. A text of
    // exactly maxChars characters therefore comes back unchanged, while 18 single-byte characters
    // with maxChars 16 give the first 16 bytes plus "....".
    if (chars == maxChars) {
      cut = pos;
      break;
    }
    // A lead byte with no byte after it counts as one single-byte character, so pos never passes
    // the end.
    bool pair = IsSjisLeadByte(static_cast<unsigned char>(sjis[pos])) && pos + 1 < sjis.size();
    pos += pair ? 2 : 1;
    ++chars;
  }
  if (cut == std::string_view::npos) return std::string(sjis);
  return std::string(sjis.substr(0, cut)) + "....";
}

std::string VariableLineText(const VariableBlock& block, int category, int entry,
                             VariableLineForm form) {
  // Entries outside 0 .. kVariableEntries - 1 give an empty line instead of indexing past the
  // arrays.
  if (entry < 0 || entry >= kVariableEntries) return {};
  switch (category) {
    case 0:
      return Sjis("数値　　  :  ") + Quoted(std::to_string(block.numbers[At(entry)]));
    case 1:
      return Quoted(CutForVariableLine(block.texts[At(entry)].view()));
    case 2: {
      std::string line;
      std::uint8_t kind = block.pointRelative[At(entry)];
      // A pointRelative value outside the two known kinds leaves the prefix off, but the quoted
      // "x,y" is still shown.
      if (kind < kPointPrefixes.size()) line = Sjis(kPointPrefixes[kind]);
      return line + Quoted(std::to_string(block.pointX[At(entry)]) + "," +
                           std::to_string(block.pointY[At(entry)]));
    }
    case 3:
      return WindowLine(block, entry, form);
    default:
      return {};
  }
}

}  // namespace qv
