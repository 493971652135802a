#include "script/key_tokens.h"

#include <array>

#include "platform/cp932.h"

namespace qv {
namespace {

// Which conversions give a token: typed keys an edit field does not take (KeySCX), keys with
// a button of their own in the editor (KeySCZ). KeyXecScan gives every token.
enum TokenUse : unsigned { kRecorded = 0, kFieldKey = 1, kButtonKey = 2 };

struct TokenRow {
  std::string_view text;
  int code;
  unsigned use;
};

constexpr TokenRow kTokenRows[] = {
    {"{Ent}", 13, kFieldKey},  {"{Pau}", 19, kFieldKey},
    {"{Esc}", 27, kFieldKey},  {"{Spc}", 32, kFieldKey},
    {"{PUp}", 33, kFieldKey},  {"{PDw}", 34, kFieldKey},
    {"{End}", 35, kFieldKey},  {"{Hom}", 36, kFieldKey},
    {"{PSc}", 44, kFieldKey},  {"{Ins}", 45, kFieldKey},
    {"{Nm0}", 96, kFieldKey},  {"{Nm1}", 97, kFieldKey},
    {"{Nm2}", 98, kFieldKey},  {"{Nm3}", 99, kFieldKey},
    {"{Nm4}", 100, kFieldKey}, {"{Nm5}", 101, kFieldKey},
    {"{Nm6}", 102, kFieldKey}, {"{Nm7}", 103, kFieldKey},
    {"{Nm8}", 104, kFieldKey}, {"{Nm9}", 105, kFieldKey},
    {"{ * }", 106, kFieldKey}, {"{ + }", 107, kFieldKey},
    {"{ - }", 109, kFieldKey}, {"{ / }", 111, kFieldKey},
    {"{F 1}", 112, kFieldKey}, {"{F 2}", 113, kFieldKey},
    {"{F 3}", 114, kFieldKey}, {"{F 4}", 115, kFieldKey},
    {"{F 5}", 116, kFieldKey}, {"{F 6}", 117, kFieldKey},
    {"{F 7}", 118, kFieldKey}, {"{F 8}", 119, kFieldKey},
    {"{F 9}", 120, kFieldKey}, {"{F10}", 121, kFieldKey},
    {"{F11}", 122, kFieldKey}, {"{F12}", 123, kFieldKey},
    {"{NLc}", 144, kFieldKey}, {"{SLc}", 145, kFieldKey},
    {"{CLc}", 242, kFieldKey}, {"{Sft}", 16, kButtonKey},
    {"{Ctl}", 17, kButtonKey}, {"{Alt}", 18, kButtonKey},
    {"{BSp}", 8, kButtonKey},  {"{Del}", 46, kButtonKey},
    {"{Tab}", 9, kButtonKey},  {"{KUp}", 38, kButtonKey},
    {"{KDw}", 40, kButtonKey}, {"{KLf}", 37, kButtonKey},
    {"{KRt}", 39, kButtonKey}, {"{Men}", 93, kFieldKey | kButtonKey},
    {"{Win}", 91, kButtonKey},
};

constexpr std::array<KeyToken, std::size(kTokenRows)> MakeTokens() {
  std::array<KeyToken, std::size(kTokenRows)> out{};
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = KeyToken{kTokenRows[i].text, kTokenRows[i].code};
  return out;
}
constexpr auto kTokens = MakeTokens();

// Punctuation keys of the Japanese 106-key layout as the recorder writes them and as the
// options dialog names them (they differ only for 226).
struct PunctuationRow {
  int code;
  std::string_view recorded, name;
};
constexpr PunctuationRow kPunctuation[] = {
    {186, ":", ":"},   {187, ";", ";"}, {188, ",", ","}, {189, "-", "-"},
    {190, ".", "."},   {191, "/", "/"}, {192, "@", "@"}, {219, "[", "["},
    {220, "\\", "\\"}, {221, "]", "]"}, {222, "^", "^"}, {226, "\\", "_"},
};

// Readable names of the other keys; ranges of letters, digits, keypad and function keys
// are named in KeySCZZ itself. The arrows are written in UTF-8 and converted.
struct NameRow {
  int code;
  std::string_view utf8;
};
constexpr NameRow kKeyNames[] = {
    {8, "BS"},       {9, "Tab"},      {13, "Enter"},     {16, "Shift"},   {17, "Ctrl"},
    {18, "Alt"},     {19, "Pause"},   {27, "Esc"},       {32, "Space"},   {33, "P_Up"},
    {34, "P_Down"},  {35, "End"},     {36, "Home"},      {37, "←"},       {38, "↑"},
    {39, "→"},       {40, "↓"},       {44, "Print_Scr"}, {45, "Ins"},     {46, "Del"},
    {91, "Windows"}, {93, "Menu"},    {106, "*"},        {107, "+"},      {109, "-"},
    {111, "/"},      {144, "N_Lock"}, {145, "S_Lock"},   {242, "C_Lock"},
};

const TokenRow* TokenOf(int code) {
  for (const TokenRow& r : kTokenRows)
    if (r.code == code) return &r;
  return nullptr;
}

const PunctuationRow* PunctuationOf(int code) {
  for (const PunctuationRow& r : kPunctuation)
    if (r.code == code) return &r;
  return nullptr;
}

std::string TokenWithUse(int code, unsigned use) {
  const TokenRow* r = TokenOf(code);
  return r && (r->use & use) ? std::string(r->text) : std::string();
}

// The key of one character, without the Shift bit of the layout's answer.
int CharacterKey(Platform& platform, char ch) {
  const int v = platform.VkKeyScanA(ch);
  return v < 257 ? v : v - 256;
}

}  // namespace

std::span<const KeyToken> KeyTokens() {
  return kTokens;
}

int KeySCXScan(Platform& platform, std::string_view element) {
  if (element.size() < 2) return CharacterKey(platform, element.empty() ? '\0' : element[0]);
  for (const KeyToken& t : kTokens)
    if (element == t.text) return t.code;
  return CharacterKey(platform, element[0]);
}

std::string KeyXecScan(int code) {
  if (const TokenRow* r = TokenOf(code)) return std::string(r->text);
  if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
  if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code - 'A' + 'a'));
  if (const PunctuationRow* r = PunctuationOf(code)) return std::string(r->recorded);
  return {};
}

std::string KeySCX(int code) {
  return TokenWithUse(code, kFieldKey);
}

std::string KeySCZ(int code) {
  return TokenWithUse(code, kButtonKey);
}

namespace {
// Appended rather than `"F" + std::to_string(n)`: GCC 12 at -O3 mistakes that prepend for an
// overlapping copy (-Wrestrict).
std::string NameAndNumber(const char* name, int n) {
  std::string s = name;
  s += std::to_string(n);
  return s;
}
}  // namespace

std::string KeySCZZ(int code) {
  if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
  if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code - 'A' + 'a'));
  if (code >= 96 && code <= 105) return NameAndNumber("Num", code - 96);
  if (code >= 112 && code <= 123) return NameAndNumber("F", code - 111);
  for (const NameRow& r : kKeyNames)
    if (r.code == code) return Sjis(r.utf8);
  if (const PunctuationRow* r = PunctuationOf(code)) return std::string(r->name);
  return {};
}

}  // namespace qv
