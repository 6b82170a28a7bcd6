// Small builders of the service's replies, over the shared format of club/ReplyFormat.h.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "club/ReplyFormat.h"
#include "rules/ClubRules.h"

namespace zagadrix::club {

inline Reply Refuse(std::string reason) { return Reply{std::string(kMarkerNo), "", reason}; }
inline Reply Done() { return Reply{std::string(kMarkerOk), "", ""}; }

// "ok$item".
inline Reply DoneWithItem(std::string_view item) {
  std::string body(kMarkerOk);
  body += kItemMark;
  body += item;
  return Reply{body, "", ""};
}

// Tokens joined by one separator.
inline std::string JoinTokens(std::initializer_list<std::string_view> tokens, char separator) {
  std::string out;
  bool first = true;
  for (auto token : tokens) {
    if (!first) out += separator;
    out += token;
    first = false;
  }
  return out;
}

// One "$"-row ended by "*".
inline std::string Row(std::initializer_list<std::string_view> tokens) {
  return std::string(1, kItemMark) + JoinTokens(tokens, kTokenSeparator) + kRowEnd;
}

// The same, from a list built at run time.
inline std::string Row(const std::vector<std::string>& tokens) {
  std::string out(1, kItemMark);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) out += kTokenSeparator;
    out += tokens[i];
  }
  return out + kRowEnd;
}

// The request's fields are exactly `required` plus any of `optional`.
inline bool FieldsAre(const FormFields& f, std::initializer_list<std::string> required,
                      std::initializer_list<std::string> optional = {}) {
  const auto in = [](const auto& list, const std::string& name) {
    for (const auto& n : list) {
      if (n == name) return true;
    }
    return false;
  };
  for (const auto& name : required) {
    if (!f.has(name)) return false;
  }
  for (const auto& [name, value] : f.all()) {
    if (!in(required, name) && !in(optional, name)) return false;
  }
  return true;
}

}  // namespace zagadrix::club
