// The frame every club request shares: how a request body is built and posted, the time-outs,
// the reply's conversion to code page 1251, and the reading of reply tokens as numbers and
// texts. The reply scanning itself (markers, items, rows, real numbers) is in ReplyFormat.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "club/HttpTransport.h"
#include "club/ReplyFormat.h"

namespace zagadrix::club {

// The user-agent value of every club request.
inline constexpr std::string_view kClubUserAgent = "KibSpecAccess";
// The Accept value of every club request.
inline constexpr std::string_view kClubAccept = "text/html, */*";
inline constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

// The read time-out of the records and statistics reads.
inline constexpr long kReadTimeoutMs = 3000;
// The bound of every request without a read time-out of its own: long enough for a busy
// service (a sign-in hashes the password), short enough that a dead one never freezes the game.
inline constexpr long kGenerousTimeoutMs = 30000;

// One field of a request: name and value, code page 1251.
using ClubField = std::pair<std::string, std::string>;
using ClubFields = std::vector<ClubField>;

// A raw form body: the fields in their order as name "=" value, joined by "&". Only "&", "=",
// "+", "%", blanks, control characters and bytes of 128 and above are percent-encoded, so no
// value can add or change a field, while a body of plain values reads exactly as written.
std::string RawFormBody(const ClubFields& fields);

// A field-list body: every byte of every name and value except A-Z a-z 0-9 "-" "." "_" "~" is
// percent-encoded (a blank as "+"), pairs joined by "&".
std::string FieldListBody(const ClubFields& fields);

// Posts a raw form body (built with RawFormBody, or by the caller with the same escaping) to
// the plain service address, with the club's user-agent and Accept values. The reply in code
// page 1251, or nothing when the transfer failed.
std::optional<std::string> PostRawForm(HttpTransport& http, const std::string& url,
                                       const std::string& body, long timeoutMs);

// Posts the fields as a field-list body; otherwise as PostRawForm.
std::optional<std::string> PostFieldList(HttpTransport& http, const std::string& url,
                                         const ClubFields& fields, long timeoutMs);

// The tokens of an item or a row as SplitTokens cuts them. Token 0 is the empty text in front
// of the first field; Has(k) is false for a field the reply did not carry.
class Tokens {
 public:
  explicit Tokens(std::vector<std::string> cut) : cut_(std::move(cut)) {}
  Tokens(std::string_view item, char separator) : cut_(SplitTokens(item, separator)) {}

  // True when the reply carried field k (k >= 1); an empty field counts as carried.
  bool Has(std::size_t k) const { return k >= 1 && k + 1 < cut_.size(); }
  // Field k, or an empty text when it is missing.
  const std::string& Text(std::size_t k) const;

  // Stores field k into `target` when carried; a missing field leaves `target` as it was.
  void ReadText(std::size_t k, std::string& target) const;
  // The first character of field k into `target`, when carried and not empty.
  void ReadChar(std::size_t k, char& target) const;
  // Field k as a decimal 32-bit integer into `target`. True when the field is missing (the
  // target keeps its value) or a whole number; false for anything else, the empty text
  // included, and then the target is unchanged.
  bool ReadInt(std::size_t k, std::int32_t& target) const;
  // Field k as a real number (ParseServiceReal, default `fallback` for an empty field). Same
  // rules as ReadInt.
  bool ReadReal(std::size_t k, double& target, double fallback) const;

 private:
  std::vector<std::string> cut_;
};

// A decimal 32-bit integer with an optional leading "-": nothing for anything else.
std::optional<std::int32_t> ParseServiceInt(std::string_view text);

}  // namespace zagadrix::club
