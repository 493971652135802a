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

// The macro file's fast path. A table is a count field and then its columns, each column
// one field of every row; `columns(each)` names a table's columns in file order, each column
// a function col(row, put) that puts one row's fields of the column (put copies one field).
// The reader checks a table once, as a whole, against the bytes left, then builds each row
// from its fields in every column and appends it whole. The files are little-endian, as are
// the machines the program runs on, so a field's bytes are its value.
static_assert(std::endian::native == std::endian::little);

class TableReader {
 public:
  explicit TableReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }

  // Reads a count field of type Count and that many rows of row_bytes each, when the rest of
  // the bytes holds them and the count is at most `most`; otherwise fails and leaves `rows`
  // empty (and every table after it: nothing more is read).
  template <class Count, class Rows, class Columns>
  void Table(Rows& rows, std::size_t row_bytes, std::size_t most, Columns columns) {
    rows.clear();
    Count n = 0;
    if (!ok_ || bytes_.size() - pos_ < sizeof n) return Fail();
    std::memcpy(&n, bytes_.data() + pos_, sizeof n);
    pos_ += sizeof n;
    if (n > most || (bytes_.size() - pos_) / row_bytes < n) return Fail();

    // Where each column starts: the widths, measured on a row, must add up to row_bytes.
    using Row = typename Rows::value_type;
    std::array<const std::uint8_t*, kMaxColumns> at{};
    std::size_t count = 0, offset = pos_;
    columns([&](auto col) {
      Row probe{};
      std::size_t width = 0;
      auto measure = [&width](auto& field) { width += sizeof field; };
      col(probe, measure);
      at.at(count++) = bytes_.data() + offset;  // a table of more columns is a fault here
      offset += n * width;
    });
    if (offset - pos_ != n * row_bytes) return Fail();

    rows.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      // Made in place and filled at once, while its cache lines are at hand.
      Row& row = rows.emplace_back();
      std::size_t c = 0;
      columns([&](auto col) {
        const std::uint8_t* p = at[c];
        auto put = [&p](auto& field) {
          std::memcpy(&field, p, sizeof field);
          p += sizeof field;
        };
        col(row, put);
        at[c++] = p;
      });
    }
    pos_ = offset;
  }

 private:
  static constexpr std::size_t kMaxColumns = 32;  // the group table has 25

  void Fail() { ok_ = false; }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Writes into a buffer sized beforehand from the table counts: whole-field copies, no check.
class TableWriter {
 public:
  explicit TableWriter(std::uint8_t* out) : p_(out) {}
  std::uint8_t* end() const { return p_; }

  // The count, then the columns: each row's fields go to their places in every column, the
  // rows read once, in order.
  template <class Count, class Rows, class Columns>
  void Table(const Rows& rows, std::size_t, std::size_t, Columns columns) {
    Field(static_cast<Count>(rows.size()));
    if (rows.empty()) return;
    std::array<std::uint8_t*, kMaxColumns> at{};
    std::size_t count = 0;
    columns([&](auto col) {
      std::size_t width = 0;
      auto measure = [&width](const auto& field) { width += sizeof field; };
      col(rows.front(), measure);
      at.at(count++) = p_;  // a table of more columns is a fault here
      p_ += rows.size() * width;
    });
    for (const auto& row : rows) {
      std::size_t c = 0;
      columns([&](auto col) {
        std::uint8_t* p = at[c];
        auto put = [&p](const auto& field) {
          std::memcpy(p, &field, sizeof field);
          p += sizeof field;
        };
        col(row, put);
        at[c++] = p;
      });
    }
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

 private:
  static constexpr std::size_t kMaxColumns = 32;  // the group table has 25

  std::uint8_t* p_;
};

}  // namespace qv
