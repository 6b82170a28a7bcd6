/*
 * Implements the club reply scanning, the real-number text and the form escaping declared in
 * ReplyFormat.h. Real numbers go out through FormatServiceReal, which searches for the fewest
 * significant digits that still read back as the value rounded to 15 digits. They come back
 * through ParseServiceReal, which accepts either decimal separator. The reply readers all key on
 * the item mark "$": ReplyHasMarker looks only before the first one; ReplyFirstItem,
 * ReplyLastNumber and StatsReplyDone each pick out one item; ReplyRows walks every item and cuts
 * each one with SplitTokens.
 */
#include "club/ReplyFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace zagadrix::club {

namespace {

// The value as it reads back from 15 significant digits.
double RoundTo15Digits(double value) {
  // "%.14e" prints one digit before the point and 14 after, 15 significant digits in all; parsing
  // that text gives the value those digits stand for.
  char text[64];
  std::snprintf(text, sizeof text, "%.14e", value);
  double back = 0;
  std::from_chars(text, text + std::char_traits<char>::length(text), back);
  return back;
}

// Only text with a decimal point is trimmed, so "100" stays "100", while "2.50" becomes "2.5" and
// "3.0" becomes "3".
std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string FormatServiceReal(double value) {
  // Non-finite values and every magnitude below 0.00001 print as "0".
  if (!std::isfinite(value) || std::fabs(value) < 0.00001) return "0";
  const double target = RoundTo15Digits(value);
  // The fewest significant digits that still read back as the 15-digit value.
  int digits = 1;
  // Example for 3.75: 1 digit gives 4, 2 digits give 3.7 or 3.8, and 3 digits give 3.75, which
  // equals the target, so digits is 3. If no count below 15 matches, the loop ends at 15, which
  // matches the target by construction.
  for (; digits < 15; ++digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    double back = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), back);
    if (back == target) break;
  }
  // For 3.75 the exponent is 0, so the result has 3 - 1 - 0 = 2 decimals and "%.2f" prints "3.75".
  // For 0.1 the exponent is -1, which gives 1 decimal. Large values get 0 decimals.
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(target))));
  const int decimals = std::max(0, digits - 1 - exponent);
  // Plain "%f" of the largest doubles runs past 300 digits, which the 400-byte buffer holds.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, target);
  std::string result = WithoutTrailingZeros(text);
  // A small negative value printed with no decimals can come out as "-0".
  if (result == "-0") result = "0";
  return result;
}

std::optional<double> ParseServiceReal(std::string_view token, double defaultValue) {
  if (token.empty()) return defaultValue;
  std::string plain;
  char separator = 0;
  // The first character that is not a digit, "-" or blank becomes the separator, and every later
  // occurrence of it also becomes "."; any other such character stays and stops from_chars early.
  // Example: "1 234,5" gives "1234.5", while "1,2,3" gives "1.2.3", which fails the end check.
  for (char c : token) {
    if (c == ' ') continue;
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != '-' && separator == 0) separator = c;
    plain += (c == separator) ? '.' : c;
  }
  // A token of blanks only counts as malformed, not as empty.
  if (plain.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool ReplyHasMarker(std::string_view reply, std::string_view marker) {
  // Without a "$", find returns npos and substr(0, npos) keeps the whole reply.
  const auto status = reply.substr(0, reply.find(kItemMark));
  return status.find(marker) != std::string_view::npos;
}

std::optional<std::string> ReplyFirstItem(std::string_view reply) {
  const auto mark = reply.find(kItemMark);
  // A "$" as the last character opens no item. Example: "ok$a b$c" gives "a b".
  if (mark == std::string_view::npos || mark + 1 >= reply.size()) return std::nullopt;
  const auto rest = reply.substr(mark + 1);
  return std::string(rest.substr(0, rest.find(kItemMark)));
}

std::vector<std::string> SplitTokens(std::string_view item, char separator) {
  // Token 0 is the empty token in front. Then "a  b" cut on blanks gives "", "a", "", "b" and the
  // trailing "" pushed below; an empty item gives three empty tokens.
  std::vector<std::string> tokens{""};
  std::size_t start = 0;
  while (true) {
    const auto next = item.find(separator, start);
    tokens.emplace_back(
        item.substr(start, next == std::string_view::npos ? item.npos : next - start));
    if (next == std::string_view::npos) break;
    start = next + 1;
  }
  tokens.emplace_back();
  return tokens;
}

std::optional<std::int64_t> ReplyLastNumber(std::string_view reply) {
  if (reply.size() < 2) return std::nullopt;
  // Searching backward from the second-to-last character skips a "$" in the last position, so
  // "ok$42$" still finds the "$" before 42.
  const auto mark = reply.rfind(kItemMark, reply.size() - 2);
  if (mark == std::string_view::npos) return std::nullopt;
  std::size_t end = mark + 1;
  while (end < reply.size() && reply[end] >= '0' && reply[end] <= '9') ++end;
  if (end == mark + 1) return std::nullopt;
  std::int64_t value = 0;
  const auto [stop, error] = std::from_chars(reply.data() + mark + 1, reply.data() + end, value);
  // A run too long for int64_t makes from_chars report it out of range.
  if (error != std::errc() || stop != reply.data() + end) return std::nullopt;
  return value;
}

std::vector<std::vector<std::string>> ReplyRows(std::string_view reply, std::size_t limit) {
  std::vector<std::vector<std::string>> rows;
  std::size_t pos = 0;
  // Each pass searches from just after the previous "$", so each "$" starts one row. A row stops
  // at the next "*" even when more text follows it.
  while (rows.size() < limit) {
    const auto mark = reply.find(kItemMark, pos);
    if (mark == std::string_view::npos || mark + 1 >= reply.size()) break;
    const auto end = reply.find(kRowEnd, mark + 1);
    const auto row =
        reply.substr(mark + 1, end == std::string_view::npos ? reply.npos : end - mark - 1);
    rows.push_back(SplitTokens(row, kTokenSeparator));
    pos = mark + 1;
  }
  return rows;
}

bool StatsReplyDone(std::string_view reply) {
  if (reply.size() < 2) return false;
  const auto mark = reply.rfind(kItemMark, reply.size() - 2);
  if (mark == std::string_view::npos) return false;
  auto text = reply.substr(mark + 1);
  text = text.substr(0, text.find(kStatsEnd));
  // Example: "$ ok#" leaves " ok#", which is cut at "#" to " ok"; its characters 1 and 2 are "ok".
  return text.size() >= 3 && text.substr(1, 2) == kMarkerOk;
}

std::string EncodeFormValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Example: "a b&c" becomes "a%20b%26c". Every code page 1251 letter outside ASCII is 0x80 or
  // above and so is escaped.
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    const bool escape = byte < 0x20 || byte == 0x7F || byte >= 0x80 || c == '&' || c == '=' ||
                        c == '+' || c == '%' || c == ' ';
    if (escape) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace zagadrix::club
