/*
 * Applies the account windows' rules to plain data. Each field text gets a lamp from its length
 * and the kinds of characters it holds, and the create and sign-in checks combine the four lamps.
 * A transfer makes four club calls in order: it reads the balance, credits the recipient, debits
 * the member and reads again, with member.R04 holding the last balance read. A click on the
 * chairman's card maps to one of twelve rows in fixed 31-pixel steps. WebAddressOf accepts only
 * http or https addresses and adds the scheme to a bare host name.
 */
#include "club/AccountRules.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "club/Countries.h"
#include "club/TextCheck.h"

namespace zagadrix::club {

namespace {

// Returns false for kFieldCharacter, so a single typed character is never too long; a password of
// 3 characters is too short and one of 13 too long.
bool TooLong(std::string_view text, int kind) {
  const std::size_t n = text.size();
  switch (kind) {
    case kFieldNick:
      return n > kLongestAccountNick;
    case kFieldCity:
      return n > kLongestAccountCity;
    case kFieldPassword:
      return n > kLongestPassword || n < kShortestPassword;
    case kFieldEMail:
      return n > kLongestEMail;
    default:
      return false;
  }
}

// The first "@" must have at least one character on each side.
bool EMailShaped(std::string_view text) {
  const std::size_t at = text.find('@');
  return at != std::string_view::npos && at >= 1 && at + 1 < text.size();
}

}  // namespace

int CheckAccountField(std::string_view text, int kind) {
  if (text.empty() || TooLong(text, kind)) return kLampRed;
  // A one-character field is red, but a lone typed character is not; e.g. the nick "a" is red.
  if (kind != kFieldCharacter && text.size() == 1) return kLampRed;

  int lamp = kLampGreen;
  // A Cyrillic letter first gives yellow, then any disallowed character overrides it with red;
  // swapping these two checks would let yellow hide a bad character.
  if (std::any_of(text.begin(), text.end(), IsCyrillicLetter)) lamp = kLampYellow;
  if (!std::all_of(text.begin(), text.end(), IsAllowedTextCharacter)) lamp = kLampRed;

  // Only a city may hold Cyrillic letters.
  if (lamp == kLampYellow &&
      (kind == kFieldNick || kind == kFieldPassword || kind == kFieldEMail)) {
    lamp = kLampRed;
  }
  // Only a green e-mail is checked for its shape, since a yellow one is already red here; "a@" and
  // "@a" fail, "a@b" passes.
  if (lamp == kLampGreen && kind == kFieldEMail && !EMailShaped(text)) lamp = kLampRed;
  return lamp;
}

bool AccountKeyAccepted(char c, int kind) {
  // The character is judged as a one-character text of kind 0, which skips the length rules; a
  // Cyrillic letter is yellow and so is taken only by the nick and the city.
  const int alone = CheckAccountField(std::string_view(&c, 1), kFieldCharacter);
  if (kind == kFieldPassword || kind == kFieldEMail) return alone == kLampGreen;
  return alone != kLampRed;
}

AccountLamps CheckAccountFields(const TKibUser& user) {
  return {CheckAccountField(user.Nick, kFieldNick), CheckAccountField(user.City, kFieldCity),
          CheckAccountField(user.Pw, kFieldPassword), CheckAccountField(user.EMail, kFieldEMail)};
}

bool CreateAllowed(const AccountLamps& l) {
  return l.Nick == kLampGreen && l.City != kLampRed && l.Password == kLampGreen &&
         l.EMail == kLampGreen;
}

bool SignInAllowed(const AccountLamps& l) {
  return l.Nick == kLampGreen && l.Password == kLampGreen;
}

void ResetSignedOutFields(TKibUser& user) {
  user.City.clear();
  user.Country2 = std::string(kDefaultCountryCode);
  user.Country1 = std::string(kDefaultCountryName);
  user.Sex = 'M';
  user.EMail.clear();
  user.DateR = std::string(kNoDate);
}

void PrepareNewAccount(TKibUser& user, const std::string& today) {
  user.DateR = today;
  user.R01 = user.R02 = user.R03 = "xxx";
  user.R04 = user.R05 = user.R06 = 0;
}

BalanceFont BalanceFontFor(std::int32_t balance) {
  BalanceFont font;
  // Each limit (9, 99, 999, …) that the balance exceeds shrinks the font by 4 and lowers it by 2,
  // stopping at 24; e.g. 12345 exceeds four limits and gives height 32 and offset 8, while a
  // negative balance keeps 48.
  for (std::int64_t limit = 9; balance > limit && font.Height > 24; limit = limit * 10 + 9) {
    font.Height -= 4;
    font.Offset += 2;
  }
  return font;
}

TransferCheck CheckTransfer(std::int32_t balance, std::int32_t amount) {
  // The balance test comes first, so a zero amount is reported as kEmpty only when the balance is
  // not negative.
  if (balance < amount) return TransferCheck::kTooFewKibs;
  if (amount == 0) return TransferCheck::kEmpty;
  return TransferCheck::kAllowed;
}

TransferResult TransferKibs(HttpTransport& http, const std::string& url, TKibUser& member,
                            const std::string& nick, std::int32_t amount) {
  // The balance is read fresh from the club rather than taken from the record. The recipient is
  // credited before the member is debited, so an unknown nick ends the transfer before any debit
  // call.
  const auto balance = ReadKibs(http, url, member.Nick);
  if (!balance) return TransferResult::kNoConnect;
  member.R04 = *balance;
  if (member.R04 < amount) return TransferResult::kTooFewKibs;
  if (!ChangeKibs(http, url, nick, amount, std::nullopt)) return TransferResult::kUnknownNick;
  const bool debited = ChangeKibs(http, url, member.Nick, -amount, member.Pw);
  // After a failed debit the credit stays done. The balance is read again either way, and R04
  // keeps the earlier value if that read fails.
  if (const auto after = ReadKibs(http, url, member.Nick)) member.R04 = *after;
  return debited ? TransferResult::kDone : TransferResult::kDebitFailed;
}

std::string RefillComment(const std::string& nick, const std::string& refill) {
  return nick + "#" + refill;
}

std::optional<CardClick> ChairmanCardClick(int x, int y) {
  // Rows 3, 5, 6 and 8 to 11 (web site, OK, VK, Facebook, Twitter, Instagramm, YouTube) open as
  // web addresses; the other rows are copied.
  constexpr std::array<bool, kCardRows> kOpens = {false, false, false, true, false, true,
                                                  true,  false, true,  true, true,  true};
  // Rows start at y 41 and repeat every 31 pixels, each 30 tall. So y 72 falls in row 1, while y
  // 71 gives row 0 but lies past its end at 70 and acts on nothing.
  if (x < 260 || x > 700 || y < 41) return std::nullopt;
  const int row = (y - 41) / 31;
  if (row >= kCardRows || y > 70 + 31 * row) return std::nullopt;
  return CardClick{static_cast<CardRow>(row), kOpens[row]};
}

// The hand area, y 40..412, reaches one pixel beyond the clickable rows at the top and bottom and
// includes the gaps between them.
bool ChairmanCardHand(int x, int y) { return x >= 260 && x <= 700 && y >= 40 && y <= 412; }

const std::string& CardRowText(const TInfo14& card, CardRow row) {
  // This pointer order must follow the CardRow enumerators, since a row's numeric value indexes
  // the array.
  const std::array<const std::string*, kCardRows> rows = {
      &card.About, &card.Telephone, &card.EMailO,   &card.WebSite, &card.Skype,      &card.OK,
      &card.VK,    &card.Telegram,  &card.FaceBook, &card.Twitter, &card.Instagramm, &card.YouTube};
  return *rows[static_cast<int>(row)];
}

std::optional<std::string> WebAddressOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const auto bad = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u >= 127 || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`';
  };
  if (text.empty() || std::any_of(text.begin(), text.end(), bad)) return std::nullopt;

  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The scheme is matched case-insensitively on the lowered copy, but the slicing and the returned
  // text use the original.
  std::string_view rest = text;
  bool with_scheme = false;
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (lower.rfind(scheme, 0) == 0) {
      rest = text.substr(scheme.size());
      with_scheme = true;
    }
  }
  // Any other scheme ("file:", "javascript:", "mailto:" …) is refused.
  if (!with_scheme && lower.find(':') != std::string::npos) return std::nullopt;

  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // The host runs up to the first "/", "?" or "#"; a colon is allowed in it only after a scheme,
  // for a port.
  const bool host_chars = std::all_of(host.begin(), host.end(), [&](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
           (with_scheme && c == ':');
  });
  if (host.empty() || !host_chars || host.front() == '.' || host.front() == '-') {
    return std::nullopt;
  }
  // A bare word is no address; a host name without a scheme needs its dot.
  if (!with_scheme && host.find('.') == std::string_view::npos) return std::nullopt;
  return with_scheme ? std::string(text) : "http://" + std::string(text);
}

}  // namespace zagadrix::club
