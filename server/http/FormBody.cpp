/*
 * Decodes form-encoded request bodies. Parse splits the body into pairs, and DecodeFormText turns
 * "+" into a blank and %XX into a byte for each name and value, using HexValue. The fields land in
 * a map that has and get search by string_view without copying.
 */
#include "http/FormBody.h"

namespace zagadrix::club {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> DecodeFormText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // A "%" needs two more characters. For "%4" at the end, i + 2 equals the size and the text
      // is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<FormFields> FormFields::Parse(std::string_view body) {
  FormFields form;
  std::size_t start = 0;
  // Using <= lets a final pair without a trailing "&" be read. When end reaches the size, start
  // becomes size + 1 and the loop stops.
  while (start <= body.size()) {
    auto end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const auto pair = body.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    auto name = DecodeFormText(pair.substr(0, eq));
    auto value = DecodeFormText(pair.substr(eq + 1));
    if (!name || !value || name->empty()) return std::nullopt;
    // A repeated name fails emplace and rejects the whole body.
    if (!form.fields_.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
  }
  return form;
}

bool FormFields::has(std::string_view name) const { return fields_.find(name) != fields_.end(); }

const std::string& FormFields::get(std::string_view name) const {
  static const std::string kNone;
  const auto found = fields_.find(name);
  return found == fields_.end() ? kNone : found->second;
}

}  // namespace zagadrix::club
