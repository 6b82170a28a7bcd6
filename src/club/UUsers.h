// Club accounts: the account, profile card and top-ten records, the club state of the running
// program, every request of the account service, the photo download, and the local user file
// "KibUser.kib" that remembers the sign-in between runs.
//
// Every request takes the plain account service address, decoded by the caller at the moment of
// the call, and the shared HTTP client. A request never throws: a failed transfer, a refusal or
// a reply in an unexpected form is reported through its result, and its out-records then hold
// the defaults named below, never half of a reply.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "club/ClubRequests.h"
#include "game/GameState.h"

namespace zagadrix::club {

// A member's profile card: 14 texts. Requests carry WebSite before Skype.
struct TInfo14 {
  std::string Name1, Name2, About, Telephone, EMailO, Skype, WebSite, OK, VK, Telegram, FaceBook,
      Twitter, Instagramm, YouTube;
  bool operator==(const TInfo14&) const = default;
};

inline constexpr std::string_view kNoDate = "00.00.0000";

// A club account. Texts are code page 1251.
struct TKibUser {
  std::string Nick;      // up to 12 characters; identifies the account
  std::string Pw;        // the password in plain form, 4 to 12 characters
  std::string City;      // up to 15 characters
  std::string Country1;  // the country's short name
  std::string Country2;  // the country code C-NNN
  char Sex = 'M';        // 'M' or 'W'
  std::string EMail;
  std::string DateR = std::string(kNoDate);  // registration date, "dd.mm.yyyy"
  std::string R01, R02, R03;                 // reserved; "xxx" on creation
  std::int32_t R04 = 0;                      // the balance of Kibs
  std::int32_t R05 = 0, R06 = 0;             // reserved
  std::string PwC;                           // Pw in protected form (account key)
  TInfo14 Info;                              // the member's profile card
  bool operator==(const TKibUser&) const = default;
};

// One row of the club's top ten.
struct TKibTop10 {
  std::string Nick, City, Country;  // Country: the country code
  char Sex = 'M';
  double Rating = 0.0;
  bool operator==(const TKibTop10&) const = default;
};

inline constexpr std::size_t kTopTenRows = 10;
using TopTenTable = std::array<TKibTop10, kTopTenRows>;

// The club state of the running program. AccountState and the member's game totals live with
// the game state (Game().AccountState, CurrentGame()).
struct TClubState {
  TKibUser CurrentUser;  // the signed-in member; the account window's scratch record
  TopTenTable TopTen;    // the last top ten read
  bool TopTenRead = false;
  TInfo14 ChairmanCard;  // the card of TopTen row 1
  int MemberCount = -1;  // -1: unknown
  bool MemberCountRead = false;
  bool TotalsRead = false;  // the last read of totals and place succeeded
  bool OwnPhotoLoaded = false;
  bool ChairmanPhotoLoaded = false;
  bool UserFileSaved = false;  // the local user file exists, as far as the program knows
  bool RatedGameRunning = false;
};

// The program's club state.
TClubState& Club();

// ---- Account requests. `url` is the plain account service address. ----

// Result of CreateAccount.
enum class CreateResult { kCreated = 0, kNickTaken = 1, kFailed = 2 };

// Creates the account from `user` (the caller has set DateR, R01–R03 "xxx", R04–R06 0).
CreateResult CreateAccount(HttpTransport& http, const std::string& url, const TKibUser& user);

// The record LogIn starts from: nick and password, "#" texts, no date, zero numbers.
TKibUser LogInDefaults(const std::string& nick, const std::string& pw);
// Signs in. The account as the service holds it, or nothing (refused, transfer failed or a
// malformed number). On failure `user` holds LogInDefaults.
bool LogIn(HttpTransport& http, const std::string& url, const std::string& nick,
           const std::string& pw, TKibUser& user);

// The record ReadGameTotals starts from: all zero, PlayNow "N", R2 "#".
TKibGame FreshTotals();
// Reads the member's game totals into `totals` (FreshTotals on failure).
bool ReadGameTotals(HttpTransport& http, const std::string& url, const std::string& nick,
                    const std::string& pw, TKibGame& totals);
// Writes the member's game totals. True when the service confirmed ("ok").
bool SaveGameTotals(HttpTransport& http, const std::string& url, const std::string& nick,
                    const std::string& pw, const TKibGame& totals);

// The place of `rating` in the club rating; nothing on failure (the caller shows -1).
std::optional<int> ReadPlace(HttpTransport& http, const std::string& url, double rating);
// The number of club members; nothing on failure (the caller shows -1).
std::optional<int> ReadMemberCount(HttpTransport& http, const std::string& url);

// The record every row of ReadTopTen starts from: empty texts, Sex "M", rating 0.
TopTenTable EmptyTopTen();
// Reads the top ten into `rows`; rows the reply did not fill keep EmptyTopTen's values. On
// failure every row holds EmptyTopTen's values.
bool ReadTopTen(HttpTransport& http, const std::string& url, TopTenTable& rows);

// The member's balance of Kibs; nothing when refused or unreadable.
std::optional<std::int32_t> ReadKibs(HttpTransport& http, const std::string& url,
                                     const std::string& nick);
// Adds `amount` (negative to take away) to the balance of `nick`. `pw` is given only for the
// signed-in member's own account (a transfer credits the other member without it, then debits
// the own account with it). True when the service confirmed.
bool ChangeKibs(HttpTransport& http, const std::string& url, const std::string& nick,
                std::int32_t amount, const std::optional<std::string>& pw);

// Reads the profile card of `nick` into `card` (empty texts when nothing was read). True when a
// card was read; the windows take the card as read either way.
bool ReadInfoCard(HttpTransport& http, const std::string& url, const std::string& nick,
                  TInfo14& card);
// Saves the member's card, with every "$" and "~" turned into a blank first (they would break
// the card's reply). True when the service confirmed.
bool SaveInfoCard(HttpTransport& http, const std::string& url, const std::string& nick,
                  const std::string& pw, const TInfo14& card);

// Downloads the photo of `nick` from the plain photo address (which ends with "/"), with a
// client of its own. The JPEG bytes, or nothing on any failure (missing photo, HTTP error, a
// body that does not start like a JPEG); decoding is the window layer's.
std::optional<std::string> FetchPhoto(const std::string& photoUrl, const std::string& nick);

// ---- The pieces of each request, for the requests above and their tests. ----

ClubFields CreateAccountFields(const TKibUser& user);
ClubFields SaveTotalsFields(const std::string& nick, const std::string& pw, const TKibGame& t);
ClubFields ChangeKibsFields(const std::string& nick, std::int32_t amount,
                            const std::optional<std::string>& pw);
ClubFields SaveCardFields(const std::string& nick, const std::string& pw, const TInfo14& card);
// The photo address of a nick: every byte outside A-Z a-z 0-9 "-" "." "_" "~" is
// percent-encoded, so a nick from a reply cannot change the path or add a query.
std::string PhotoAddress(const std::string& photoUrl, const std::string& nick);

CreateResult ReadCreateReply(std::string_view reply);
// Fills `user` (already holding LogInDefaults) from a sign-in reply.
bool ReadLogInReply(std::string_view reply, TKibUser& user);
// Fills `totals` (already holding FreshTotals) from a totals reply. A reply without an item is
// a member without games; a refusal ("no") is a failure.
bool ReadTotalsReply(std::string_view reply, TKibGame& totals);
// Fills `rows` (already holding EmptyTopTen) from a top-ten reply; a refusal is a failure.
bool ReadTopTenReply(std::string_view reply, TopTenTable& rows);
std::optional<std::int32_t> ReadKibsReply(std::string_view reply);
// Fills `card` from a card reply; false (card untouched) when refused or without an item.
bool ReadCardReply(std::string_view reply, TInfo14& card);
// A place or a count: the number after the reply's last "$", when it fits.
std::optional<int> ReadCountReply(std::string_view reply);

// ---- The local user file. ----

inline constexpr std::string_view kUserFileName = "KibUser.kib";
inline constexpr std::string_view kUserFileTag = "Kib User File";

// The user file's path for the folder of the program file: the parent of that folder, or the
// folder itself when it has no parent ("/opt/games/zagadrix" gives "/opt/games/KibUser.kib",
// "/zagadrix" and "/" give "/KibUser.kib").
std::string UserFilePath(const std::string& programFolder);

struct SavedSignIn {
  std::string Nick;
  std::string PwC;  // the password in protected form
};

// Reads the nick and the protected password; nothing when the file is missing, unreadable (after
// one more try) or its first line is not exactly "Kib User File".
std::optional<SavedSignIn> ReadUserFile(const std::string& path);
// Writes the file from club.CurrentUser (Nick, PwC), replacing it atomically and readable by its
// owner only; UserFileSaved := true on success. False (nothing changed) when it cannot be written.
bool WriteUserFile(const std::string& path, TClubState& club);
// Deletes the file; UserFileSaved := false when it is gone.
void DeleteUserFile(const std::string& path, TClubState& club);

// The sign-in at start: reads the user file, decodes the password (blanks, "#" and "$" become
// "-"), signs in, and sets club.CurrentUser (the LogIn record, with PwC), club.UserFileSaved and
// accountState (2 on success, else 1). Without a readable file nothing is requested.
void SignInFromUserFile(HttpTransport& http, const std::string& url, const std::string& path,
                        TClubState& club, int& accountState);

}  // namespace zagadrix::club
