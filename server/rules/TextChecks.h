// What the club service accepts in each text field: the same letter classes and lengths as the
// game's own checks, so that anything the game lets a player type passes and nothing that could
// break a reply (blanks, "$", "*", "~", "#", control characters) gets stored in a token.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zagadrix::club {

// Result of the game's text check: 1 bad; 2 good with a Cyrillic letter; 3 good, Latin only.
enum class TextGrade { kBad = 1, kCyrillic = 2, kLatin = 3 };

// Kind of text the check applies to: a nick (2..12 characters) or a city (2..15).
enum class TextKind { kNick, kCity };

// The game's check of nicks, cities and chat texts (club/TextCheck), on code page 1251 bytes.
// Allowed: Latin and Cyrillic letters (with Ё/ё), digits and ! ( ) , - . ? @ _ ; nothing else,
// not even a blank.
TextGrade CheckText(std::string_view text, TextKind kind);

// True for every character CheckText allows.
bool IsTextCharacter(char c);

// Account fields as the account window lets them through (green, or yellow for the city).
bool IsAccountNick(std::string_view nick);    // 2..12, Latin letters, digits, signs
bool IsAccountPassword(std::string_view pw);  // 4..12, Latin letters, digits, signs
bool IsAccountCity(std::string_view city);    // 2..15, Cyrillic allowed
bool IsAccountEmail(std::string_view email);  // 2..30, no Cyrillic, "@" inside
bool IsSex(std::string_view sex);             // "M" or "W"

// A country code C-NNN whose row exists in its continent (1-001 Russia .. 6-054 Zimbabwe).
bool IsCountryCode(std::string_view code);

// A country's short name as it travels: up to 15 characters without blanks or "&"; empty is
// allowed, since one country of the table has no short name in older copies of the game.
bool IsCountryShortName(std::string_view name);

// A short free token (reserved account fields, a program version, a record's free fields):
// 1..`maxLength` characters, each a CheckText character, "#", ":" or "/".
bool IsFreeToken(std::string_view token, std::size_t maxLength);

// One text of the profile card: at most `maxLength` bytes; any printable code page 1251
// character including blanks, but no control character, "$" or "~" (they would break the
// card's reply).
bool IsCardText(std::string_view text, std::size_t maxLength);

// A decimal integer in [low, high], with an optional leading "-"; nothing else.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t low,
                                         std::int64_t high);

}  // namespace zagadrix::club
