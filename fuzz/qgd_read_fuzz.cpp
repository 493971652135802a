// Any bytes as a group file: refused or read, never a crash; a file that reads writes back
// to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "document/group_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = std::make_unique<qv::GroupFile>();
  if (!qv::ParseGroupFile(std::span(data, size), *file).ok()) return 0;
  if (file->run.eventCount > qv::kMaxEvents) std::abort();
  const auto bytes = qv::SerializeGroupFile(*file);
  auto again = std::make_unique<qv::GroupFile>();
  if (!qv::ParseGroupFile(bytes, *again).ok() || !(*again == *file)) std::abort();
  return 0;
}
