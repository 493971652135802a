// The event list's lines for the 40 entries of one variable kind.
#pragma once

#include <string>
#include <string_view>

#include "document/model.h"

namespace qv {

enum class VariableLineForm {
  FullList,    // the whole list is filled
  SingleLine,  // one line rewritten after an edit: window prefixes carry one more blank
};

// The line of entry 0 .. 39 of category 0 numbers, 1 strings, 2 coordinates, 3 windows,
// as code-page-932 bytes.
std::string VariableLineText(const VariableBlock& block, int category, int entry,
                             VariableLineForm form);

// A Shift-JIS text cut to its first `maxChars` characters (a double-byte character counts
// once) followed by "....", or unchanged when it has no more characters than that.
std::string CutForVariableLine(std::string_view sjis, std::size_t maxChars = 16);

}  // namespace qv
