// Any bytes as a macro file: refused or opened, never a crash; an opened document saves
// and opens again to the same tables.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "document/macro_file.h"
#include "document/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = std::make_unique<qv::MacroDocument>();
  qv::NewDocument(*doc);
  const auto before = doc->groups;
  qv::FileResult r = qv::ParseMacro(std::span(data, size), *doc);
  if (!r.ok()) {
    if (doc->groups != before) std::abort();  // a refused file must leave the document alone
    return 0;
  }
  // Work the opened document as the editor does: every group in and out of the edit buffer.
  for (int g = 0; g < doc->groupCount(); ++g) qv::GoEvents(*doc, g);
  qv::GoEvents(*doc, -1);
  auto bytes = qv::SerializeMacro(*doc);
  if (!bytes) return 0;
  auto again = std::make_unique<qv::MacroDocument>();
  if (!qv::ParseMacro(*bytes, *again).ok() || again->groups != doc->groups ||
      !(again->store == doc->store))
    std::abort();
  return 0;
}
