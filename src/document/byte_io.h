// Little-endian fixed-width fields in and out of byte buffers. The reader never reads past
// its end: a short read sets a sticky failure flag and yields zeros.
#pragma once

#include <array>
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

}  // namespace qv
