// Little-endian fixed-width fields in and out of byte buffers. The reader never reads past
// its end: a short read sets a sticky failure flag and yields zeros.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace qv {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  void Fail() { ok_ = false; }

  template <class T>
  requires std::is_integral_v<T>
  void Field(T& v) {
    if (!Have(sizeof(T))) {
      v = 0;
      return;
    }
    std::make_unsigned_t<T> u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      u = static_cast<std::make_unsigned_t<T>>(
          u | (static_cast<std::make_unsigned_t<T>>(bytes_[pos_ + i]) << (8 * i)));
    v = static_cast<T>(u);
    pos_ += sizeof(T);
  }

  template <std::size_t N>
  void Bytes(std::array<char, N>& out) {
    if (!Have(N)) {
      out.fill(0);
      return;
    }
    std::memcpy(out.data(), bytes_.data() + pos_, N);
    pos_ += N;
  }

  void Skip(std::size_t n) {
    if (Have(n)) pos_ += n;
  }

 private:
  bool Have(std::size_t n) {
    if (!ok_ || remaining() < n) {
      ok_ = false;
      return false;
    }
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

class ByteWriter {
 public:
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  bool ok() const { return true; }

  template <class T>
  requires std::is_integral_v<T>
  void Field(const T& v) {
    auto u = static_cast<std::make_unsigned_t<T>>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }

  template <std::size_t N>
  void Bytes(const std::array<char, N>& in) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(in.data());
    bytes_.insert(bytes_.end(), p, p + N);
  }

  void Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The macro file's fast path: every table is checked once, as a whole, against the bytes
// left (TableReader::Rows), and its fields are then copied whole without a check each. The
// files are little-endian, as are the machines the program runs on, so a field's bytes are
// its value.
static_assert(std::endian::native == std::endian::little);

class TableReader {
 public:
  explicit TableReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }

  // Reads a count field of type Count and makes `rows` that many rows long when the rest of
  // the bytes can hold that many rows of row_bytes each; otherwise fails and leaves `rows`
  // empty (so that the column reads after it read nothing). `most` bounds the count.
  template <class Count, class Table>
  void Rows(Table& rows, std::size_t row_bytes, std::size_t most) {
    Count n = 0;
    if (ok_ && bytes_.size() - pos_ >= sizeof n) {
      std::memcpy(&n, bytes_.data() + pos_, sizeof n);
      pos_ += sizeof n;
    } else {
      ok_ = false;
    }
    if (!ok_ || n > most || (bytes_.size() - pos_) / row_bytes < n) {
      ok_ = false;
      rows.clear();
      return;
    }
    rows.resize(n);
  }

  // One column: fn(row, put) for every row, put(field) copying the field's bytes whole.
  // Unchecked: only for rows that Rows admitted. The cursor lives in a local meanwhile, so
  // that the stores into the rows do not make the compiler reload it.
  template <class Table, class Fn>
  void Column(Table& rows, Fn fn) {
    const std::uint8_t* p = bytes_.data() + pos_;
    auto put = [&p](auto& field) {
      static_assert(std::is_trivially_copyable_v<std::remove_reference_t<decltype(field)>>);
      std::memcpy(&field, p, sizeof field);
      p += sizeof field;
    };
    for (auto& row : rows) fn(row, put);
    pos_ = static_cast<std::size_t>(p - bytes_.data());
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Writes into a buffer sized beforehand from the table counts: whole-field copies, no check.
class TableWriter {
 public:
  explicit TableWriter(std::uint8_t* out) : p_(out) {}
  std::uint8_t* end() const { return p_; }

  template <class Count, class Table>
  void Rows(const Table& rows, std::size_t, std::size_t) {
    Field(static_cast<Count>(rows.size()));
  }

  template <class T>
  requires std::is_integral_v<T>
  void Field(const T& v) {
    std::memcpy(p_, &v, sizeof v);
    p_ += sizeof v;
  }
  template <std::size_t N>
  void Bytes(const std::array<char, N>& in) {
    std::memcpy(p_, in.data(), N);
    p_ += N;
  }

  // One column: fn(row, put) for every row, put(field) copying the field's bytes whole.
  template <class Table, class Fn>
  void Column(const Table& rows, Fn fn) {
    std::uint8_t* p = p_;
    auto put = [&p](const auto& field) {
      std::memcpy(p, &field, sizeof field);
      p += sizeof field;
    };
    for (const auto& row : rows) fn(row, put);
    p_ = p;
  }

 private:
  std::uint8_t* p_;
};

}  // namespace qv
