// Placeholders in texts: the variable expansion of paths ("{n1}", "{s12}") and the expansion
// of typed text (dates, times, "{N01}", "{S01}").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/model.h"
#include "platform/platform.h"

namespace qv {

// The typed text is at most this many bytes: what an event's text can hold.
inline constexpr std::size_t kTextInputMaxBytes = kLongTextBytes;

// The number two token characters stand for ("07", "41", "-1"), as both expansions read
// them, whether or not it names an entry; nothing when they are not a number.
std::optional<int> ReadTokenNumber(std::string_view two);

// Replaces "{n1}".."{n9}", "{n01}".."{n40}" (numbers) and the same with s (texts), letters
// in either case. Inserted texts are not scanned again; the result has no length limit.
std::string PlusTextEx(const VariableBlock& vars, std::string_view text);

// The text a TextInput event types: "{4Ye}", "{2Ye}", "{Mon}", "{Day}", "{Hou}", "{Min}"
// from the local time, "{Nnn}" and "{Snn}" from the store; at most 250 bytes.
std::string ExpandTextInput(const VariableBlock& vars, const SystemTime& now,
                            std::string_view text);

// The same with the platform's clock.
std::string ExpandTextInput(Platform& platform, const VariableBlock& vars, std::string_view text);

}  // namespace qv
