/*
 * Converts group files to and from bytes and the disk. SerializeGroupFile writes a header of
 * kHeaderBytes through ByteWriter: signature, version, stop key and two flags. It then appends the
 * RunBuffer in a fixed column layout from SerializeRunBuffer. ParseGroupFile checks signature,
 * version and length, then reads the header with ByteReader and the rest with ParseRunBuffer.
 * Multi-byte values are little-endian throughout.
 */
#include "document/group_file.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "document/byte_io.h"
#include "document/file_access.h"
#include "document/macro_file.h"

namespace qv {
namespace {

// RunBuffer layout: per-slot columns at fixed offsets; options and coordinates are
// [slot][set] int16 arrays, texts [slot][set] char[256].
constexpr std::size_t kKindAt = 1, kLoopAt = 101, kBranchAt = 201, kWaitAt = 302;
// Each of the eight parameter columns spans kColumnBytes, so column c starts at 502 + 1000c.
// Column 7 ends at 8502, before the colour values at 8504.
constexpr std::size_t kOption1At = 502, kColumnBytes = 1000;  // option1..4, x, y, z, a follow
constexpr std::size_t kColorAt = 8504, kTextAt = 14904;
constexpr std::size_t kHeaderBytes = 72;

// Low byte first: 0x1234 stores 0x34 at `at` and 0x12 at `at + 1`. Casting to uint16 before the
// shift keeps a negative value from sign-extending.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::int16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(v) >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
  for (std::size_t i = 0; i < 4; ++i)
    b[at + i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}
std::int16_t Get16(std::span<const std::uint8_t> b, std::size_t at) {
  // The two bytes are rebuilt and narrowed back to int16, so 0xFF, 0xFF reads as -1.
  return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}
std::int32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}

// The eight int16 fields of a parameter set, in column order.
template <class Param>
auto ParamFields(Param& p) {
  return std::array{&p.option1, &p.option2, &p.option3, &p.option4, &p.x, &p.y, &p.z, &p.a};
}

std::size_t ParamAt(std::size_t column, std::size_t slot, std::size_t set) {
  // Within a column, the sets of a slot sit next to each other. For example, with kParamSets of 5,
  // column 0, slot 2 and set 3 sit at 502 + 2 × (10 + 3) = 528.
  return kOption1At + column * kColumnBytes + 2 * (kParamSets * slot + set);
}

}  // namespace

std::vector<std::uint8_t> SerializeRunBuffer(const RunBuffer& run) {
  // The buffer starts zeroed, so any byte not written below stays 0.
  std::vector<std::uint8_t> b(kRunBufferBytes, 0);
  b[0] = run.eventCount;
  for (std::size_t e = 0; e < kMaxEvents; ++e) {
    const Event& ev = run.slots[e];
    b[kKindAt + e] = ev.kind;
    b[kLoopAt + e] = ev.loopDepth;
    b[kBranchAt + e] = ev.branchDepth;
    Put16(b, kWaitAt + 2 * e, ev.wait);
    for (std::size_t k = 0; k < kParamSets; ++k) {
      const auto fields = ParamFields(ev.params[k]);
      for (std::size_t c = 0; c < fields.size(); ++c) Put16(b, ParamAt(c, e, k), *fields[c]);
      // Texts take 1280 bytes per slot and 256 per set. All 256 bytes are copied, including those
      // past any terminator.
      std::memcpy(b.data() + kTextAt + 1280 * e + 256 * k, ev.params[k].text.bytes.data(), 256);
    }
    for (std::size_t j = 0; j < kColorValues; ++j)
      Put32(b, kColorAt + 4 * (kColorValues * e + j), ev.colorPattern[j]);
  }
  return b;
}

bool ParseRunBuffer(std::span<const std::uint8_t> b, RunBuffer& run) {
  // Short input and counts above kMaxEvents are rejected before anything in `run` is written.
  // Every slot is then read, including those past eventCount.
  if (b.size() < kRunBufferBytes || b[0] > kMaxEvents) return false;
  run.eventCount = b[0];
  for (std::size_t e = 0; e < kMaxEvents; ++e) {
    Event& ev = run.slots[e];
    ev.kind = b[kKindAt + e];
    ev.loopDepth = b[kLoopAt + e];
    ev.branchDepth = b[kBranchAt + e];
    ev.wait = Get16(b, kWaitAt + 2 * e);
    for (std::size_t k = 0; k < kParamSets; ++k) {
      const auto fields = ParamFields(ev.params[k]);
      for (std::size_t c = 0; c < fields.size(); ++c) *fields[c] = Get16(b, ParamAt(c, e, k));
      std::memcpy(ev.params[k].text.bytes.data(), b.data() + kTextAt + 1280 * e + 256 * k, 256);
    }
    for (std::size_t j = 0; j < kColorValues; ++j)
      ev.colorPattern[j] = Get32(b, kColorAt + 4 * (kColorValues * e + j));
  }
  return true;
}

std::vector<std::uint8_t> SerializeGroupFile(const GroupFile& file) {
  ByteWriter w;
  std::array<char, kSignatureBytes> sig{};
  std::copy(kGroupFileSignature.begin(), kGroupFileSignature.end(), sig.begin());
  w.Bytes(sig);
  w.Field(kGroupFileVersion);
  w.Field(file.stopKey);
  w.Field(file.realCursor);
  w.Field(file.stopWindow);
  std::vector<std::uint8_t> out = std::move(w.bytes());
  const std::vector<std::uint8_t> run = SerializeRunBuffer(file.run);
  out.insert(out.end(), run.begin(), run.end());
  return out;
}

FileResult ParseGroupFile(std::span<const std::uint8_t> bytes, GroupFile& out) {
  if (bytes.size() < kSignatureBytes) return ReadError();
  // Only the bytes before the first zero within kSignatureBytes - 1 are compared, so zero padding
  // after the signature is ignored.
  std::string_view sig(reinterpret_cast<const char*>(bytes.data()), kSignatureBytes - 1);
  sig = sig.substr(0, sig.find('\0'));
  if (sig != kGroupFileSignature) return Refused(GroupFileNotSupportedMessage());
  ByteReader r(bytes);
  r.Skip(kSignatureBytes);
  std::int16_t version = 0;
  r.Field(version);
  if (!r.ok()) return ReadError();
  if (version != kGroupFileVersion) return Refused(GroupFileNotSupportedMessage());
  // Length is checked only after the version, so a short file of another version is Refused
  // instead of reported as a read error.
  if (bytes.size() < kGroupFileBytes) return ReadError();
  // Parsing fills a heap temporary, which is copied to `out` only once every step has succeeded,
  // so `out` is left as it was on failure.
  auto file = std::make_unique<GroupFile>();
  r.Field(file->stopKey);
  r.Field(file->realCursor);
  r.Field(file->stopWindow);
  // The RunBuffer begins right after the header, at kHeaderBytes.
  if (!r.ok() || !ParseRunBuffer(bytes.subspan(kHeaderBytes), file->run)) return ReadError();
  out = *file;
  return {};
}

FileResult WriteGroupFile(const std::string& path, const GroupFile& file) {
  return SaveResult(WriteFileReplacing(path, SerializeGroupFile(file)));
}

FileResult ReadGroupFile(const std::string& path, GroupFile& out) {
  std::vector<std::uint8_t> bytes;
  // At most kGroupFileBytes are read, so bytes beyond a full group file are ignored.
  switch (ReadFileBytes(path, bytes, kGroupFileBytes)) {
    case ReadStatus::Missing:
      return {FileStatus::Missing, GroupFileMissingMessage()};
    case ReadStatus::Error:
      return ReadError();
    case ReadStatus::Folder:
      return FolderError();
    case ReadStatus::Ok:
      break;
  }
  return ParseGroupFile(bytes, out);
}

}  // namespace qv
