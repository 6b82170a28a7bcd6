// The wire format of the club services, shared by the game's requests and the club service:
// markers, separators, the game prefix, real numbers, the raw form-value escaping and the
// scanning of replies.
//
// A reply is plain code page 1251 text. Status markers ("ok", "no", "is") stand before the
// first "$"; each "$" then starts an item or a row. Row tokens are separated by blanks, the
// profile card's fields by "~"; a row ends at "*". The statistics service confirms a report
// with "$ ok#".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zagadrix::club {

inline constexpr char kItemMark = '$';
inline constexpr char kRowEnd = '*';
inline constexpr char kTokenSeparator = ' ';
inline constexpr char kCardSeparator = '~';
inline constexpr char kStatsEnd = '#';

inline constexpr std::string_view kMarkerOk = "ok";
inline constexpr std::string_view kMarkerNo = "no";
// Account creation only: the nick is already taken.
inline constexpr std::string_view kMarkerTaken = "is";

// The statistics service's confirmation of a report.
inline constexpr std::string_view kStatsDone = "$ ok#";

// Put in front of every game-result field name ("kon" travels as "zagrxkon").
inline constexpr std::string_view GamePrefix = "zagrx";

// The records write ends its body with this character right after the last value.
inline constexpr char kRecordBodyEnd = '*';

// The value of an unused text field of a record or an account ("#").
inline constexpr std::string_view kEmptyText = "#";

// A real number as a request or reply field: "0" when |value| < 0.00001, otherwise the
// shortest plain decimal text (no exponent) with at most 15 significant digits, "." as the
// decimal separator whatever the locale.
std::string FormatServiceReal(double value);

// Reads a real-number token. An empty token gives `defaultValue`. The first character that
// is not a digit, "-" or a blank is the decimal separator ("." and "," both work); blanks are
// ignored. Returns nothing for a malformed or non-finite number.
std::optional<double> ParseServiceReal(std::string_view token, double defaultValue);

// True when `marker` (two characters) occurs in the status part of the reply, the text before
// the first "$" (the whole reply when it has none). Data after the first "$" never counts, so
// a city such as "Kazanovo" in a reply cannot read as a refusal.
bool ReplyHasMarker(std::string_view reply, std::string_view marker);

// The first "$"-item: the text after the first "$" that is not the reply's last character, up
// to the next "$" or the end. Nothing when there is no such "$".
std::optional<std::string> ReplyFirstItem(std::string_view reply);

// Cuts an item at every separator, with one separator put in front and one behind: token 0 is
// always empty, tokens 1.. are the fields; two separators in a row give an empty token.
std::vector<std::string> SplitTokens(std::string_view item, char separator);

// The run of digits after the last "$" that is not the reply's last character. Nothing when the
// run is empty or does not fit in 64 bits; earlier "$" are not consulted.
std::optional<std::int64_t> ReplyLastNumber(std::string_view reply);

// The "$"-rows of a reply, at most `limit`: each "$" that is not the last character starts a
// row that runs to the next "*" (or the end); each row is cut with SplitTokens on blanks.
std::vector<std::vector<std::string>> ReplyRows(std::string_view reply, std::size_t limit);

// True when a statistics report was confirmed: after the last "$" that is not the last
// character, the text up to the next "#" has "ok" as its second and third characters.
bool StatsReplyDone(std::string_view reply);

// Escapes one value (or name) for a raw form body: "&", "=", "+", "%", blanks, control
// characters and bytes of 128 and above become %XX (upper-case hex); everything else stays,
// so a body of plain values reads exactly as written.
std::string EncodeFormValue(std::string_view value);

}  // namespace zagadrix::club
