/*
 * Builds and reads the club's account requests (sign-up, sign-in, game totals, top ten, place,
 * member count, kibs and profile card), plus the member photo and the local sign-in file. Each
 * request pairs a *Fields builder or an inline field list with a Read*Reply parser. The sign-in,
 * totals and top-ten readers parse into a copy and assign it only when every number parsed. LogIn,
 * ReadGameTotals and ReadTopTen reset their output to defaults before the request and again on
 * failure. The sign-in file holds a tag, the nick and the protected password; SignInFromUserFile
 * reads it, decodes the password, signs in with LogIn and stores the user in the TClubState it is
 * given.
 */
#include "club/UUsers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "CipherConstants.h"
#include "base/Files.h"
#include "settings/ProtectedText.h"

namespace zagadrix::club {

namespace {

// The card's texts in the order requests carry them.
std::array<std::string*, 14> WireOrder(TInfo14& c) {
  // The pointers point into the card passed in and stay valid only while that card lives; entry i
  // here matches kCardFieldNames[i].
  return {&c.Name1, &c.Name2, &c.About,    &c.Telephone, &c.EMailO,  &c.WebSite,    &c.Skype,
          &c.OK,    &c.VK,    &c.Telegram, &c.FaceBook,  &c.Twitter, &c.Instagramm, &c.YouTube};
}

constexpr std::array<const char*, 14> kCardFieldNames = {
    "namei", "name2", "about",    "telephone", "emailo",  "website",    "skype",
    "ok",    "vk",    "telegram", "facebook",  "twitter", "instagramm", "youtube"};

std::string Prefixed(std::string_view name) { return std::string(GamePrefix) + std::string(name); }

// A "$" or "~" in a card text would split the card when it is read back, since items are cut at
// "$" and fields at "~", so both become blanks.
std::string WithoutCardMarks(std::string text) {
  std::replace(text.begin(), text.end(), kItemMark, ' ');
  std::replace(text.begin(), text.end(), kCardSeparator, ' ');
  return text;
}

// A JPEG file begins with the bytes FF D8 FF; a body without them, such as an error page, is not
// taken as a photo.
bool IsJpeg(const std::string& data) {
  return data.size() > 3 && static_cast<unsigned char>(data[0]) == 0xFF &&
         static_cast<unsigned char>(data[1]) == 0xD8 && static_cast<unsigned char>(data[2]) == 0xFF;
}

}  // namespace

TClubState& Club() {
  // Created on first use and shared by every caller for the rest of the run.
  static TClubState club;
  return club;
}

// ---- Bodies ----

ClubFields CreateAccountFields(const TKibUser& u) {
  // Sex travels as a one-character string and R04 to R06 as decimal numbers; the texts go as
  // stored.
  return {{"nick", u.Nick},
          {"pw", u.Pw},
          {"city", u.City},
          {"country1", u.Country1},
          {"country2", u.Country2},
          {"sex", std::string(1, u.Sex)},
          {"email", u.EMail},
          {"dater", u.DateR},
          {"R01", u.R01},
          {"R02", u.R02},
          {"R03", u.R03},
          {"R04", std::to_string(u.R04)},
          {"R05", std::to_string(u.R05)},
          {"R06", std::to_string(u.R06)}};
}

ClubFields SaveTotalsFields(const std::string& nick, const std::string& pw, const TKibGame& t) {
  return {{"nick", nick},
          {"pw", pw},
          {Prefixed("kon"), std::to_string(t.Kon)},
          {Prefixed("best"), std::to_string(t.Best)},
          {Prefixed("rating"), FormatServiceReal(t.Rating)},
          {Prefixed("ses"), std::to_string(t.Sessions)},
          {Prefixed("konl"), std::to_string(t.KonL)},
          {Prefixed("score"), std::to_string(t.Score)},
          {Prefixed("R1"), std::to_string(t.R1)},
          {Prefixed("R2"), t.R2}};
}

ClubFields ChangeKibsFields(const std::string& nick, std::int32_t amount,
                            const std::optional<std::string>& pw) {
  // The password field is added only when pw holds a value, so the body carries nick, the optional
  // pw, labelkibsave and the amount, in that order.
  ClubFields fields{{"nick", nick}};
  if (pw) fields.emplace_back("pw", *pw);
  fields.emplace_back("labelkibsave", "0");
  fields.emplace_back("R04", std::to_string(amount));
  return fields;
}

ClubFields SaveCardFields(const std::string& nick, const std::string& pw, const TInfo14& card) {
  ClubFields fields{{"nick", nick}, {"pw", pw}, {"labelinfosave", "0"}};
  // WireOrder needs non-const texts, so the const card is copied; only the sent texts pass through
  // WithoutCardMarks, not the caller's card.
  TInfo14 copy = card;
  const auto texts = WireOrder(copy);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    fields.emplace_back(kCardFieldNames[i], WithoutCardMarks(*texts[i]));
  }
  return fields;
}

std::string PhotoAddress(const std::string& photoUrl, const std::string& nick) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // photoUrl is used as it stands and the nick is appended directly, so photoUrl must end with the
  // folder's "/". The nick "a b" gives photoUrl followed by "a%20b.jpg".
  std::string address = photoUrl;
  for (const char c : nick) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      address += c;
    } else {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 0x0F];
    }
  }
  return address + ".jpg";
}

// ---- Replies ----

CreateResult ReadCreateReply(std::string_view reply) {
  CreateResult result = CreateResult::kFailed;
  if (ReplyHasMarker(reply, kMarkerOk)) result = CreateResult::kCreated;
  // This is checked after "ok", so a status holding both markers reads as a taken nick; a status
  // with neither gives kFailed.
  if (ReplyHasMarker(reply, kMarkerTaken)) result = CreateResult::kNickTaken;
  return result;
}

bool ReadLogInReply(std::string_view reply, TKibUser& user) {
  if (ReplyHasMarker(reply, kMarkerNo)) return false;
  const auto item = ReplyFirstItem(reply);
  // A reply with no item is a sign-in without profile data, and user keeps the defaults LogIn set.
  if (!item) return true;
  const Tokens t(*item, kTokenSeparator);
  TKibUser read = user;
  t.ReadText(1, read.City);
  t.ReadText(2, read.Country1);
  t.ReadText(3, read.Country2);
  t.ReadChar(4, read.Sex);
  t.ReadText(5, read.EMail);
  t.ReadText(6, read.DateR);
  t.ReadText(7, read.R01);
  t.ReadText(8, read.R02);
  t.ReadText(9, read.R03);
  // The texts never fail, but a failure of any of the three numbers rejects the whole reply and
  // leaves user unchanged.
  if (!t.ReadInt(10, read.R04) || !t.ReadInt(11, read.R05) || !t.ReadInt(12, read.R06)) {
    return false;
  }
  user = read;
  return true;
}

bool ReadTotalsReply(std::string_view reply, TKibGame& totals) {
  // A refused read (a wrong password) is a failure, not a member without games.
  if (ReplyHasMarker(reply, kMarkerNo)) return false;
  const auto item = ReplyFirstItem(reply);
  // No item means a member without games, and totals keep their fresh values.
  if (!item) return true;
  const Tokens t(*item, kTokenSeparator);
  TKibGame read = totals;
  const bool ok = t.ReadInt(1, read.Kon) && t.ReadInt(2, read.Best) &&
                  t.ReadReal(3, read.Rating, 0.0) && t.ReadInt(4, read.Sessions) &&
                  t.ReadInt(5, read.KonL) && t.ReadInt(6, read.Score) && t.ReadInt(7, read.R1);
  if (!ok) return false;
  t.ReadText(8, read.R2);
  totals = read;
  return true;
}

bool ReadTopTenReply(std::string_view reply, TopTenTable& rows) {
  if (ReplyHasMarker(reply, kMarkerNo)) return false;
  // At most kTopTenRows rows are read, and fewer rows leave the later entries of read as they
  // were. Token 1 of each row is not read.
  const auto cut = ReplyRows(reply, kTopTenRows);
  TopTenTable read = rows;
  for (std::size_t k = 0; k < cut.size(); ++k) {
    const Tokens t(cut[k]);
    TKibTop10& row = read[k];
    t.ReadText(2, row.Nick);
    t.ReadText(3, row.City);
    t.ReadText(4, row.Country);
    t.ReadText(5, row.Country);  // the later token replaces the earlier
    t.ReadChar(6, row.Sex);
    // One bad rating rejects the whole table, including rows already read.
    if (!t.ReadReal(7, row.Rating, 0.0)) return false;
  }
  rows = read;
  return true;
}

std::optional<std::int32_t> ReadKibsReply(std::string_view reply) {
  if (ReplyHasMarker(reply, kMarkerNo)) return std::nullopt;
  const auto item = ReplyFirstItem(reply);
  // Unlike the other readers, a reply without an item gives nothing rather than a default.
  if (!item) return std::nullopt;
  return ParseServiceInt(*item);
}

bool ReadCardReply(std::string_view reply, TInfo14& card) {
  if (ReplyHasMarker(reply, kMarkerNo)) return false;
  const auto item = ReplyFirstItem(reply);
  if (!item) return false;
  // Fields are split on "~" and written straight into card, with no copy. No number is parsed, so
  // once an item exists the read succeeds.
  const Tokens t(*item, kCardSeparator);
  const auto texts = WireOrder(card);
  for (std::size_t i = 0; i < texts.size(); ++i) t.ReadText(i + 1, *texts[i]);
  return true;
}

std::optional<int> ReadCountReply(std::string_view reply) {
  const auto number = ReplyLastNumber(reply);
  // Only digits are read, so the number is never negative; a value above INT32_MAX gives nothing.
  if (!number || *number > INT32_MAX) return std::nullopt;
  return static_cast<int>(*number);
}

// ---- Requests ----

CreateResult CreateAccount(HttpTransport& http, const std::string& url, const TKibUser& user) {
  const auto reply =
      PostRawForm(http, url, RawFormBody(CreateAccountFields(user)), kGenerousTimeoutMs);
  return reply ? ReadCreateReply(*reply) : CreateResult::kFailed;
}

TKibUser LogInDefaults(const std::string& nick, const std::string& pw) {
  TKibUser user;
  user.Nick = nick;
  user.Pw = pw;
  // "#" marks each unused text, and Sex takes its first character.
  user.City = user.Country1 = user.Country2 = user.EMail = std::string(kEmptyText);
  user.R01 = user.R02 = user.R03 = std::string(kEmptyText);
  user.Sex = kEmptyText.front();
  user.DateR = std::string(kNoDate);
  return user;
}

bool LogIn(HttpTransport& http, const std::string& url, const std::string& nick,
           const std::string& pw, TKibUser& user) {
  // user is reset before the request so the reader's copy starts from the defaults. It is reset
  // again after a failure, so user always ends as either the parsed reply or the defaults.
  user = LogInDefaults(nick, pw);
  const auto reply =
      PostFieldList(http, url, {{"nick", nick}, {"pw", pw}, {"label0", "0"}}, kGenerousTimeoutMs);
  if (reply && ReadLogInReply(*reply, user)) return true;
  user = LogInDefaults(nick, pw);
  return false;
}

TKibGame FreshTotals() {
  TKibGame totals;
  // Fresh totals have PlayNow 'N' and "#" for R2; the numbers keep TKibGame's defaults.
  totals.PlayNow = 'N';
  totals.R2 = std::string(kEmptyText);
  return totals;
}

bool ReadGameTotals(HttpTransport& http, const std::string& url, const std::string& nick,
                    const std::string& pw, TKibGame& totals) {
  totals = FreshTotals();
  const auto reply = PostFieldList(http, url, {{"nick", nick}, {"pw", pw}, {Prefixed("best"), "0"}},
                                   kGenerousTimeoutMs);
  if (reply && ReadTotalsReply(*reply, totals)) return true;
  totals = FreshTotals();
  return false;
}

bool SaveGameTotals(HttpTransport& http, const std::string& url, const std::string& nick,
                    const std::string& pw, const TKibGame& totals) {
  const auto reply =
      PostRawForm(http, url, RawFormBody(SaveTotalsFields(nick, pw, totals)), kGenerousTimeoutMs);
  return reply && ReplyHasMarker(*reply, kMarkerOk);
}

// The rating travels in FormatServiceReal form, and the place is the last number of the reply.
std::optional<int> ReadPlace(HttpTransport& http, const std::string& url, double rating) {
  const auto reply =
      PostRawForm(http, url, RawFormBody({{Prefixed("rating"), FormatServiceReal(rating)}}),
                  kGenerousTimeoutMs);
  return reply ? ReadCountReply(*reply) : std::nullopt;
}

std::optional<int> ReadMemberCount(HttpTransport& http, const std::string& url) {
  const auto reply = PostRawForm(http, url, RawFormBody({{"label1", "0"}}), kGenerousTimeoutMs);
  return reply ? ReadCountReply(*reply) : std::nullopt;
}

TopTenTable EmptyTopTen() { return TopTenTable{}; }

bool ReadTopTen(HttpTransport& http, const std::string& url, TopTenTable& rows) {
  rows = EmptyTopTen();
  const auto reply = PostFieldList(http, url, {{Prefixed("kon"), "0"}}, kGenerousTimeoutMs);
  if (reply && ReadTopTenReply(*reply, rows)) return true;
  rows = EmptyTopTen();
  return false;
}

std::optional<std::int32_t> ReadKibs(HttpTransport& http, const std::string& url,
                                     const std::string& nick) {
  const auto reply =
      PostFieldList(http, url, {{"nick", nick}, {"labelkibread", "0"}}, kGenerousTimeoutMs);
  return reply ? ReadKibsReply(*reply) : std::nullopt;
}

bool ChangeKibs(HttpTransport& http, const std::string& url, const std::string& nick,
                std::int32_t amount, const std::optional<std::string>& pw) {
  const auto reply =
      PostRawForm(http, url, RawFormBody(ChangeKibsFields(nick, amount, pw)), kGenerousTimeoutMs);
  return reply && ReplyHasMarker(*reply, kMarkerOk);
}

bool ReadInfoCard(HttpTransport& http, const std::string& url, const std::string& nick,
                  TInfo14& card) {
  // ReadCardReply writes only after it has found an item, so on any failure the card stays empty.
  card = TInfo14{};
  const auto reply =
      PostFieldList(http, url, {{"nick", nick}, {"labelinforead", "0"}}, kGenerousTimeoutMs);
  return reply && ReadCardReply(*reply, card);
}

bool SaveInfoCard(HttpTransport& http, const std::string& url, const std::string& nick,
                  const std::string& pw, const TInfo14& card) {
  const auto reply =
      PostRawForm(http, url, RawFormBody(SaveCardFields(nick, pw, card)), kGenerousTimeoutMs);
  return reply && ReplyHasMarker(*reply, kMarkerOk);
}

std::optional<std::string> FetchPhoto(const std::string& photoUrl, const std::string& nick) {
  if (photoUrl.empty()) return std::nullopt;
  // Uses a transport of its own for each call, not the shared http client.
  CurlTransport own;
  HttpRequest request;
  request.url = PhotoAddress(photoUrl, nick);
  request.timeoutMs = kGenerousTimeoutMs;
  const auto reply = own.Send(request);
  // A failed request or a body that is not JPEG gives nothing.
  if (!reply || !IsJpeg(reply->body)) return std::nullopt;
  return reply->body;
}

// ---- The local user file ----

std::string UserFilePath(const std::string& programFolder) {
  std::string folder = programFolder;
  // Example: "/opt/game/bin" becomes "/opt/game/bin/", the last folder is cut off to give
  // "/opt/game/", and the file sits there, in the parent of the program folder. For "/" or ""
  // there is no parent, and the file goes in "/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  const auto cut = folder.size() >= 2 ? folder.rfind('/', folder.size() - 2) : std::string::npos;
  if (cut != std::string::npos) folder.resize(cut + 1);
  return folder + std::string(kUserFileName);
}

std::optional<SavedSignIn> ReadUserFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  auto data = ReadWholeFile(path);
  // A failed first read is tried once more before giving up.
  if (!data) data = ReadWholeFile(path);
  if (!data) return std::nullopt;
  // Lines end at LF; a CR before it belongs to the line end.
  std::array<std::string, 3> lines;
  std::size_t start = 0;
  // At most three lines are taken, and missing lines stay empty, so a file holding only the tag
  // gives an empty nick and password.
  for (std::string& line : lines) {
    if (start >= data->size()) break;
    auto end = data->find('\n', start);
    if (end == std::string::npos) end = data->size();
    line = data->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
  }
  // A first line other than the tag makes the whole file unusable.
  if (lines[0] != kUserFileTag) return std::nullopt;
  return SavedSignIn{lines[1], lines[2]};
}

bool WriteUserFile(const std::string& path, TClubState& club) {
  const std::string text = std::string(kUserFileTag) + "\r\n" + club.CurrentUser.Nick + "\r\n" +
                           club.CurrentUser.PwC + "\r\n";
  // The file holds the password: it is made readable by its owner only before anything is
  // written, and the atomic rewrite keeps that mode.
  std::error_code error;
  const bool existed = std::filesystem::exists(path, error);
  if (!existed) {
    // O_EXCL fails if the file has appeared meanwhile, so an existing file is never left with the
    // mode it was found with; mode 0600 is read and write for the owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
  } else if (::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0) {
    return false;
  }
  if (!WriteFileAtomic(path, text).ok()) {
    // A file created here is removed again, so no empty file stays behind.
    if (!existed) std::filesystem::remove(path, error);
    return false;
  }
  // UserFileSaved turns true only after the write has succeeded.
  club.UserFileSaved = true;
  return true;
}

void DeleteUserFile(const std::string& path, TClubState& club) {
  std::error_code error;
  // The flag drops when the file is already gone or its removal worked; a failed removal leaves it
  // true.
  if (!std::filesystem::exists(path, error) || std::filesystem::remove(path, error)) {
    club.UserFileSaved = false;
  }
}

void SignInFromUserFile(HttpTransport& http, const std::string& url, const std::string& path,
                        TClubState& club, int& accountState) {
  accountState = kNoAccount;
  club.UserFileSaved = false;
  const auto saved = ReadUserFile(path);
  if (!saved) return;
  // Set once the file has been read, whether or not the sign-in works.
  club.UserFileSaved = true;
  std::string pw = DecodeProtected(saved->PwC, config::kKeyAccount);
  // Blanks, "#" and "$" are separators and markers of the club wire format, so each becomes "-"
  // before the password is sent.
  for (char& c : pw) {
    if (c == ' ' || c == '#' || c == '$') c = '-';
  }
  TKibUser user;
  const bool signedIn = LogIn(http, url, saved->Nick, pw, user);
  // The protected password is rebuilt from the cleaned text, so PwC holds the "-" replacements.
  // CurrentUser is set even when the sign-in fails, and then holds the LogInDefaults for the saved
  // nick.
  user.PwC = EncodeProtected(pw, config::kKeyAccount);
  club.CurrentUser = user;
  if (signedIn) accountState = kAccountSignedIn;
}

}  // namespace zagadrix::club
