/*
 * Builds request bodies, posts them and reads reply tokens. Both posting functions end in Post,
 * which fills one POST request with the form content type, the club's user-agent and Accept values
 * and the given time-out. Post then sends it and turns the reply into code page 1251 according to
 * its content type. Tokens reads a field by number, and a field the reply lacks leaves the
 * caller's target as it was.
 */
#include "club/ClubRequests.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/Cp1251.h"

namespace zagadrix::club {

namespace {

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Keeps A-Z a-z 0-9 - . _ ~, turns a blank into "+", and writes any other byte as "%" plus two
// upper-case hex digits; "&" (0x26) becomes %26.
std::string EncodeListText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned, so a byte such as 0xE9 gives the table indexes 14 and 9; a negative char would
    // shift to a negative index.
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(c)) {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

// A reply that says it is UTF-8 is turned into code page 1251; any other reply already is.
std::string ReplyText(const HttpReply& reply) {
  // Lower-cased so that "charset=UTF-8" matches in any case.
  std::string type = reply.contentType;
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (type.find("charset=utf-8") != std::string::npos) return Utf8ToCp1251(reply.body);
  return reply.body;
}

std::optional<std::string> Post(HttpTransport& http, const std::string& url, std::string body,
                                long timeoutMs) {
  HttpRequest request;
  request.method = HttpRequest::Method::kPost;
  request.url = url;
  request.body = std::move(body);
  request.contentType = kFormContentType;
  request.userAgent = kClubUserAgent;
  request.accept = kClubAccept;
  request.timeoutMs = timeoutMs;
  const auto reply = http.Send(request);
  // A failed transfer gives nothing, which callers tell apart from an empty reply text.
  if (!reply) return std::nullopt;
  return ReplyText(*reply);
}

}  // namespace

std::string RawFormBody(const ClubFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // "&" goes only between pairs, so an empty field list gives an empty body.
    if (!body.empty()) body += '&';
    body += EncodeFormValue(name);
    body += '=';
    body += EncodeFormValue(value);
  }
  return body;
}

std::string FieldListBody(const ClubFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += EncodeListText(name);
    body += '=';
    body += EncodeListText(value);
  }
  return body;
}

std::optional<std::string> PostRawForm(HttpTransport& http, const std::string& url,
                                       const std::string& body, long timeoutMs) {
  return Post(http, url, body, timeoutMs);
}

std::optional<std::string> PostFieldList(HttpTransport& http, const std::string& url,
                                         const ClubFields& fields, long timeoutMs) {
  return Post(http, url, FieldListBody(fields), timeoutMs);
}

std::optional<std::int32_t> ParseServiceInt(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used: "12a" stops at "a" and is refused, and 3000000000 overflows 32
  // bits and is refused too.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

const std::string& Tokens::Text(std::size_t k) const {
  // A static empty text, so that a reference can be returned for a missing field.
  static const std::string kMissing;
  // Has(k) needs a piece after k: with cut_ = {"", "a", "b", ""}, fields 1 and 2 are carried, and
  // piece 3 is only the text after the last separator.
  return Has(k) ? cut_[k] : kMissing;
}

void Tokens::ReadText(std::size_t k, std::string& target) const {
  if (Has(k)) target = cut_[k];
}

void Tokens::ReadChar(std::size_t k, char& target) const {
  if (Has(k) && !cut_[k].empty()) target = cut_[k].front();
}

bool Tokens::ReadInt(std::size_t k, std::int32_t& target) const {
  // A missing field counts as success, so a shorter reply keeps the values the target held before.
  if (!Has(k)) return true;
  const auto value = ParseServiceInt(cut_[k]);
  // A carried field that is malformed or empty fails, and the target stays unchanged.
  if (!value) return false;
  target = *value;
  return true;
}

bool Tokens::ReadReal(std::size_t k, double& target, double fallback) const {
  // Same pattern as ReadInt; only an empty carried field can take `fallback`, through
  // ParseServiceReal.
  if (!Has(k)) return true;
  const auto value = ParseServiceReal(cut_[k], fallback);
  if (!value) return false;
  target = *value;
  return true;
}

}  // namespace zagadrix::club
