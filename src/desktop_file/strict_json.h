// Reads the JSON that the commands take, refusing what the reader alone would take without
// a word: a NUL byte (the reader ends the text there and ignores the rest) and a key given
// twice in one object (the reader keeps one of the values). The error names the place.
#pragma once

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace qv {

// A first pass over the text, building nothing: it follows the place of each value
// ("groups[0].title") and stops at the first key given twice or at a syntax error.
template <class J>
class JsonChecker : public nlohmann::json_sax<J> {
 public:
  using Int = typename J::number_integer_t;
  using Unsigned = typename J::number_unsigned_t;
  using Float = typename J::number_float_t;
  using String = typename J::string_t;
  using Binary = typename J::binary_t;

  std::string error;  // empty while all is well

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(Int) override { return Value(); }
  bool number_unsigned(Unsigned) override { return Value(); }
  bool number_float(Float, const String&) override { return Value(); }
  bool string(String&) override { return Value(); }
  bool binary(Binary&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(String& k) override {
    Level& l = levels_.back();
    l.key = k;
    if (l.keys.insert(k).second) return true;
    error = Place() + " is given twice";
    return false;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    error = "not valid JSON (byte " + std::to_string(position) + ")";
    return false;
  }

 private:
  struct Level {
    bool array = false;
    std::size_t index = 0;       // arrays: the element being read
    std::string key;             // objects: the key being read
    std::set<std::string> keys;  // objects: the keys seen so far
  };

  std::string Place() const {
    std::string p;
    for (const Level& l : levels_)
      p += l.array ? "[" + std::to_string(l.index) + "]" : (p.empty() ? "" : ".") + l.key;
    return p;
  }
  bool Open(bool array) {
    levels_.push_back({array, 0, {}, {}});
    return true;
  }
  bool Close() {
    levels_.pop_back();
    return Value();
  }
  bool Value() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    return true;
  }

  std::vector<Level> levels_;
};

// Parses `text` into `out`; on a problem returns false with `error` saying what and where.
template <class J>
bool ParseStrictJson(const std::string& text, J& out, std::string& error) {
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(nul), '\n');
    error = "a NUL byte at byte " + std::to_string(nul) + " (line " + std::to_string(line) + ")";
    return false;
  }
  JsonChecker<J> checker;
  if (!J::sax_parse(text, &checker)) {
    error = checker.error.empty() ? "not valid JSON" : checker.error;
    return false;
  }
  out = J::parse(text);
  return true;
}

}  // namespace qv
