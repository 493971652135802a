/*
 * Reads and writes the variable block as a fixed-size file. One field list, VariableLayout, drives
 * both ByteWriter and ByteReader, so saving and parsing share one field order. The file functions
 * add file access and turn read statuses into FileResult values.
 */
#include "document/variable_file.h"

#include "document/byte_io.h"
#include "document/file_access.h"

namespace qv {
namespace {

// The block's fields in file order.
template <class Io, class Vars>
void VariableLayout(Io& io, Vars& v) {
  // Each array is walked whole, in file order; changing this order changes the layout for both
  // reading and writing.
  for (auto& n : v.numbers) io.Field(n);
  for (auto& m : v.windowMode) io.Field(m);
  for (auto& s : v.windowSecond) io.Field(s);
  for (auto& t : v.windowText) io.Bytes(t.bytes);
  for (auto& t : v.texts) io.Bytes(t.bytes);
  for (auto& x : v.pointX) io.Field(x);
  for (auto& y : v.pointY) io.Field(y);
  for (auto& w : v.pointWindow) io.Field(w);
  for (auto& r : v.pointRelative) io.Field(r);
  for (auto& m : v.pointWindowMode) io.Field(m);
  for (auto& t : v.pointWindowText) io.Bytes(t.bytes);
}

}  // namespace

std::vector<std::uint8_t> SerializeVariables(const VariableBlock& vars) {
  ByteWriter w;
  VariableLayout(w, vars);
  return std::move(w.bytes());
}

FileResult ParseVariables(std::span<const std::uint8_t> bytes, VariableBlock& vars) {
  // Zeroed before the size check, so a short input leaves an empty block.
  vars = VariableBlock{};
  if (bytes.size() < kVariableBlockBytes) return ReadError();
  // Only the first kVariableBlockBytes bytes are read; any extra bytes are ignored.
  ByteReader r(bytes.first(kVariableBlockBytes));
  VariableLayout(r, vars);
  return {};
}

FileResult ReadVariableFile(const std::string& path, VariableBlock& vars) {
  vars = VariableBlock{};
  std::vector<std::uint8_t> bytes;
  switch (ReadFileBytes(path, bytes, kVariableBlockBytes)) {
    case ReadStatus::Missing:
      return {FileStatus::Missing, {}};
    case ReadStatus::Error:
      return ReadError();
    case ReadStatus::Folder:
      return FolderError();
    case ReadStatus::Ok:
      break;
  }
  return ParseVariables(bytes, vars);
}

FileResult WriteVariableFile(const std::string& path, const VariableBlock& vars) {
  return SaveResult(WriteFileReplacing(path, SerializeVariables(vars)));
}

}  // namespace qv
