// Reads a request body in standard form encoding into named fields. Both body styles of the
// game arrive this way: raw bodies (only "&", "=", "+", "%", blanks, control characters and
// bytes >= 128 escaped) and field lists (every name and value escaped).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zagadrix::club {

// Fields by name; each name occurs once.
class FormFields {
 public:
  // Parses `body`. Pairs are split at "&", name and value at the first "="; "+" is a blank and
  // %XX a byte. Empty pairs are skipped. Nothing is returned for a malformed body: a pair
  // without "=", an empty name, a bad %-escape or a name given twice.
  static std::optional<FormFields> Parse(std::string_view body);

  bool has(std::string_view name) const;
  // The value, or an empty text when the field is missing.
  const std::string& get(std::string_view name) const;
  std::size_t size() const { return fields_.size(); }
  const std::map<std::string, std::string, std::less<>>& all() const { return fields_; }

 private:
  std::map<std::string, std::string, std::less<>> fields_;
};

// Decodes one form-encoded text; nothing on a bad %-escape.
std::optional<std::string> DecodeFormText(std::string_view text);

}  // namespace zagadrix::club
