/*
 * Validates the text and number fields of club requests. Nick and city grading uses the game's own
 * check, whose result is cast to TextGrade. Password, email and country short name accept only the
 * allowed characters that are not Cyrillic letters. IsFreeToken and IsCardText each have their own
 * character set and length bound. ParseInteger turns a field into a bounded integer or nothing.
 */
#include "rules/TextChecks.h"

#include <charconv>

#include "club/Countries.h"
#include "club/TextCheck.h"

namespace zagadrix::club {

namespace {

bool AllOf(std::string_view text, bool (*allowed)(char)) {
  for (char c : text) {
    if (!allowed(c)) return false;
  }
  return true;
}

// The characters of the game's check without the Cyrillic letters.
bool IsLatinTextCharacter(char c) { return IsAllowedTextCharacter(c) && !IsCyrillicLetter(c); }

}  // namespace

bool IsTextCharacter(char c) { return IsAllowedTextCharacter(c); }

// The game's own check (club/TextCheck), so that the service and the game agree by definition.
TextGrade CheckText(std::string_view text, TextKind kind) {
  // The game's grade is converted by its numeric value, so TextGrade's values must follow the
  // game's check.
  return static_cast<TextGrade>(CheckText(text, kind == TextKind::kNick ? kCheckNick : kCheckCity));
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
  // Only the first '@' counts, and it needs at least one character on each side: "a@b" passes,
  // while "a@" and "@b" fail.
  return at != std::string_view::npos && at >= 1 && at + 1 < email.size();
}

bool IsSex(std::string_view sex) { return sex == "M" || sex == "W"; }

bool IsCountryCode(std::string_view code) { return IsValidCountryCode(code); }

bool IsCountryShortName(std::string_view name) {
  return name.size() <= 15 && AllOf(name, IsLatinTextCharacter);
}

// Unlike IsCardText, this refuses empty text. Besides the text characters, it allows '#', ':' and
// '/'.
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
    // Control bytes, DEL and 0x98 are refused. So are '$', which marks an item in replies, and
    // '~'. Empty text passes.
    if (byte < 0x20 || byte == 0x7F || byte == 0x98 || c == '$' || c == '~') return false;
  }
  return true;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t low,
                                         std::int64_t high) {
  // Nineteen characters hold every non-negative int64. from_chars must consume the whole text, so
  // a '+', spaces or trailing characters fail, and overflow fails as an error.
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace zagadrix::club
