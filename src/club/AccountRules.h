// The rules behind the account window and its pages: the validity lamps of the account fields
// and the keys each field refuses, when an account may be created or signed in, the size of the
// Kibs balance, a transfer of Kibs between two members, and what a click on the chairman's card
// does. Plain C++ over the club client; the windows only show the results.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "club/HttpTransport.h"
#include "club/UUsers.h"

namespace zagadrix::club {

// Kinds of CheckAccountField.
inline constexpr int kFieldCharacter = 0;  // one typed character
inline constexpr int kFieldNick = 1;
inline constexpr int kFieldCity = 2;
inline constexpr int kFieldPassword = 3;
inline constexpr int kFieldEMail = 4;

// Results of CheckAccountField: the lamp shown beside the field.
inline constexpr int kLampRed = 1;
inline constexpr int kLampYellow = 2;  // good, with Cyrillic letters (only a city may have them)
inline constexpr int kLampGreen = 3;

// Longest texts of the account fields (the password also has a shortest one).
inline constexpr std::size_t kLongestAccountNick = 12;
inline constexpr std::size_t kLongestAccountCity = 15;
inline constexpr std::size_t kLongestPassword = 12;
inline constexpr std::size_t kShortestPassword = 4;
inline constexpr std::size_t kLongestEMail = 30;

// The lamp of `text` (code page 1251) as a field of `kind`:
// red for an empty text, a text over its kind's length (or a password under 4), a one-character
// text of kinds 1 to 4, any character outside Latin and Cyrillic letters, digits and
// "!(),-.?@_", Cyrillic letters in a nick, password or e-mail, and an e-mail whose first "@"
// is its first or last character; yellow for a good text with Cyrillic letters; else green.
int CheckAccountField(std::string_view text, int kind);

// Whether an edit of `kind` (1 to 4) takes the typed character `c` (code page 1251): the nick
// and the city refuse a character that is red alone, the password and the e-mail also one that
// is yellow alone (a Cyrillic letter).
bool AccountKeyAccepted(char c, int kind);

// The lamps of the four fields of a record.
struct AccountLamps {
  int Nick = kLampRed, City = kLampRed, Password = kLampRed, EMail = kLampRed;
};
AccountLamps CheckAccountFields(const TKibUser& user);

// An account may be created with a green nick, password and e-mail and a yellow or green city.
bool CreateAllowed(const AccountLamps& lamps);
// A signed-out member may sign in with a green nick and password.
bool SignInAllowed(const AccountLamps& lamps);

// Resets the fields of the scratch record that a signed-out window starts from (the nick and
// the password stay): no city, Russia, male, no e-mail, no registration date.
void ResetSignedOutFields(TKibUser& user);

// The fields of a new account: registration date `today` ("dd.mm.yyyy"), reserved texts "xxx",
// reserved numbers and the balance 0.
void PrepareNewAccount(TKibUser& user, const std::string& today);

// The pixel height of the balance and how much lower than a one-digit balance it is drawn: the
// more digits, the smaller (48 for up to 9, four less per digit, 24 above 999999).
struct BalanceFont {
  int Height = 48;
  int Offset = 0;
};
BalanceFont BalanceFontFor(std::int32_t balance);

// ---- Transfer of Kibs to another member. ----

enum class TransferCheck { kAllowed, kTooFewKibs, kEmpty };
// What a transfer of `amount` with the balance `balance` may do before anything is asked.
TransferCheck CheckTransfer(std::int32_t balance, std::int32_t amount);

enum class TransferResult {
  kDone,         // credited to the recipient and debited from the member
  kNoConnect,    // the balance could not be read first
  kTooFewKibs,   // the balance read is below the amount
  kUnknownNick,  // the credit failed: no member with that nick
  kDebitFailed,  // credited, but the own debit was not confirmed
};

// Transfers `amount` Kibs from the signed-in `member` to `nick`: reads the own balance (into
// member.R04), credits the recipient, debits the own account with the password, and reads the
// balance again into member.R04 (when it can be read).
TransferResult TransferKibs(HttpTransport& http, const std::string& url, TKibUser& member,
                            const std::string& nick, std::int32_t amount);

// The clipboard text of a refill: the nick, "#" and `refill` ("Пополнение счёта").
std::string RefillComment(const std::string& nick, const std::string& refill);

// ---- The chairman's card on page 6. ----

// The twelve card rows below the chairman's name, top to bottom.
enum class CardRow {
  kAbout,
  kTelephone,
  kEMail,
  kWebSite,
  kSkype,
  kOK,
  kVK,
  kTelegram,
  kFaceBook,
  kTwitter,
  kInstagramm,
  kYouTube
};
inline constexpr int kCardRows = 12;

struct CardClick {
  CardRow Row;
  bool Open;  // open the text as a web address; otherwise copy it to the clipboard
};

// What a mouse release at (x, y) of page 6's image does: the row under it, or nothing outside
// x 260..700 and the rows' y ranges (41–70, 72–101, … 382–411; the pixel between two rows acts
// on neither).
std::optional<CardClick> ChairmanCardClick(int x, int y);
// Whether the hand cursor shows at (x, y) of page 6's image.
bool ChairmanCardHand(int x, int y);
// The text of a row of a card.
const std::string& CardRowText(const TInfo14& card, CardRow row);

// The web address in a card text, when it is one: an http or https address, or a host name
// with a dot and an optional path, given "http://". Anything else (another scheme, a file
// path, blanks or control characters) is no web address and is never handed to the shell.
std::optional<std::string> WebAddressOf(std::string_view text);

}  // namespace zagadrix::club
