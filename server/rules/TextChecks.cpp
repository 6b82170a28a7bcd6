#include "rules/TextChecks.h"

#include <array>
#include <charconv>

namespace zagadrix::club {

namespace {

constexpr std::string_view kSigns = "0123456789!(),-.?@_";

bool IsLatin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Code page 1251: А..я are 0xC0..0xFF, Ё is 0xA8, ё is 0xB8.
bool IsCyrillic(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0xC0 || byte == 0xA8 || byte == 0xB8;
}

bool IsSign(char c) { return kSigns.find(c) != std::string_view::npos; }

bool AllOf(std::string_view text, bool (*allowed)(char)) {
  for (char c : text) {
    if (!allowed(c)) return false;
  }
  return true;
}

bool IsLatinTextCharacter(char c) { return IsLatin(c) || IsSign(c); }

// Last row of each continent's country table (continents 1..6).
constexpr std::array<int, 6> kLastCountryRow = {48, 51, 35, 14, 23, 54};

}  // namespace

bool IsTextCharacter(char c) { return IsLatin(c) || IsCyrillic(c) || IsSign(c); }

TextGrade CheckText(std::string_view text, TextKind kind) {
  const std::size_t longest = kind == TextKind::kNick ? 12 : 15;
  if (text.size() < 2 || text.size() > longest) return TextGrade::kBad;
  bool cyrillic = false;
  for (char c : text) {
    if (!IsTextCharacter(c)) return TextGrade::kBad;
    cyrillic = cyrillic || IsCyrillic(c);
  }
  return cyrillic ? TextGrade::kCyrillic : TextGrade::kLatin;
}

bool IsAccountNick(std::string_view nick) {
  return CheckText(nick, TextKind::kNick) == TextGrade::kLatin;
}

bool IsAccountPassword(std::string_view pw) {
  return pw.size() >= 4 && pw.size() <= 12 && AllOf(pw, IsLatinTextCharacter);
}

bool IsAccountCity(std::string_view city) {
  return CheckText(city, TextKind::kCity) != TextGrade::kBad;
}

bool IsAccountEmail(std::string_view email) {
  if (email.size() < 2 || email.size() > 30 || !AllOf(email, IsLatinTextCharacter)) return false;
  const auto at = email.find('@');
  return at != std::string_view::npos && at >= 1 && at + 1 < email.size();
}

bool IsSex(std::string_view sex) { return sex == "M" || sex == "W"; }

bool IsCountryCode(std::string_view code) {
  if (code.size() != 5 || code[0] < '1' || code[0] > '6' || code[1] != '-') return false;
  const auto row = ParseInteger(code.substr(2), 0, 999);
  if (!row || code[2] == '-') return false;
  return *row <= kLastCountryRow[code[0] - '1'];
}

bool IsCountryShortName(std::string_view name) {
  return name.size() <= 15 && AllOf(name, IsLatinTextCharacter);
}

bool IsFreeToken(std::string_view token, std::size_t maxLength) {
  if (token.empty() || token.size() > maxLength) return false;
  for (char c : token) {
    if (!IsTextCharacter(c) && c != '#' && c != ':' && c != '/') return false;
  }
  return true;
}

bool IsCardText(std::string_view text, std::size_t maxLength) {
  if (text.size() > maxLength) return false;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || byte == 0x98 || c == '$' || c == '~') return false;
  }
  return true;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t low,
                                         std::int64_t high) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace zagadrix::club
