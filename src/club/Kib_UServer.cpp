/*
 * Builds the records service's requests for the World Top Ten tables and the chat, and parses
 * their replies. Reads go through ReadRows, which resets the ten records to EmptyRecord before
 * parsing and again on any failure. ReadRecordRows parses into a copy and commits it only when
 * every row parses, so a caller never sees a half-filled list. Writes build a raw form body
 * carrying the program's record version, and the new place is read from the last number of the
 * reply. A chat message is sent by reading table 100 first, then numbering the new message after
 * the newest one.
 */
#include "club/Kib_UServer.h"

#include <algorithm>
#include <cstdio>

#include "club/TextCheck.h"

namespace zagadrix::club {

int TableOfTab(int tab) {
  if (tab == kAndroidTab) return kAndroidTable;
  if (tab == kClubTab) return kClubTable;
  return kWindowsTable;
}

TKibRecord EmptyRecord(int gid) {
  TKibRecord r;
  r.GID = gid;
  // Only R10 ends in the row-end marker; the other texts are the bare empty mark.
  r.Nick = r.Country = r.City = r.R07 = r.R08 = r.R09 = std::string(kEmptyText);
  r.R10 = std::string(kEmptyText) + kRowEnd;
  return r;
}

bool IsEmptyRecord(const TKibRecord& record) { return record.Nick == kEmptyText; }

namespace {

RecordList EmptyRecords(int gid) {
  RecordList records;
  records.fill(EmptyRecord(gid));
  return records;
}

bool ReadRows(const std::optional<std::string>& reply, int gid, RecordList& records) {
  records = EmptyRecords(gid);
  if (reply && ReadRecordRows(*reply, records)) return true;
  records = EmptyRecords(gid);
  return false;
}

}  // namespace

bool ReadRecordRows(std::string_view reply, RecordList& records) {
  if (ReplyHasMarker(reply, kMarkerNo)) return false;
  // At most ten rows are taken; when fewer arrive, the rest keep their empty records.
  const auto rows = ReplyRows(reply, kRecordsPerRead);
  RecordList read = records;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Tokens t(rows[k]);
    TKibRecord& r = read[k];
    // Field 2 is not read. Only place and score can fail the read; the results of the text reads
    // are not checked.
    if (!t.ReadInt(1, r.Place) || !t.ReadInt(3, r.Score)) return false;
    t.ReadText(4, r.Nick);
    t.ReadText(5, r.Country);
    t.ReadText(6, r.City);
    t.ReadText(7, r.R07);
    t.ReadText(8, r.R08);
    t.ReadText(9, r.R09);
    t.ReadText(10, r.R10);
  }
  records = read;
  return true;
}

bool ReadRecordTable(HttpTransport& http, const std::string& url, int gid, RecordList& records) {
  // The table read posts the gid as a field list, while the own-records read sends a raw form
  // body; both wait kReadTimeoutMs.
  const auto reply = PostFieldList(http, url, {{"gid", std::to_string(gid)}}, kReadTimeoutMs);
  return ReadRows(reply, gid, records);
}

bool ReadOwnRecords(HttpTransport& http, const std::string& url, int gid, const std::string& nick,
                    const std::string& city, RecordList& records) {
  const std::string body =
      RawFormBody({{"gid", std::to_string(gid)}, {"nick", nick}, {"city", city}});
  return ReadRows(PostRawForm(http, url, body, kReadTimeoutMs), gid, records);
}

std::optional<int> ReadRecordCount(HttpTransport& http, const std::string& url, int gid) {
  // Counting uses the key "rgid" and the longer timeout. The reply's last number is the count, and
  // a number above INT32_MAX gives nothing.
  const auto reply = PostFieldList(http, url, {{"rgid", std::to_string(gid)}}, kGenerousTimeoutMs);
  if (!reply) return std::nullopt;
  const auto number = ReplyLastNumber(*reply);
  if (!number || *number > INT32_MAX) return std::nullopt;
  return static_cast<int>(*number);
}

std::string WriteRecordBody(int gid, const RecordEntry& e) {
  // R8 is always the program's record version, whatever the entry holds, and kRecordBodyEnd
  // follows the last field.
  return RawFormBody({{"gid", std::to_string(gid)},
                      {"nick", e.Nick},
                      {"city", e.City},
                      {"country", e.Country},
                      {"score", std::to_string(e.Score)},
                      {"R7", e.R7},
                      {"R8", std::string(kRecordVersion)},
                      {"R9", e.R9},
                      {"R10", e.R10}}) +
         kRecordBodyEnd;
}

int ReadWritePlace(std::string_view reply) {
  const auto number = ReplyLastNumber(reply);
  // Example: a reply whose last number is 3 gives place 3. A reply with no number, or one too
  // large for an int, gives -1, and WriteRecord then reports failure.
  if (!number || *number > INT32_MAX) return -1;
  return static_cast<int>(*number);
}

WriteResult WriteRecord(HttpTransport& http, const std::string& url, int gid,
                        const RecordEntry& entry) {
  const auto reply = PostRawForm(http, url, WriteRecordBody(gid, entry), kGenerousTimeoutMs);
  // A failed transfer is reported as place 0, which keeps it apart from a reply without a number
  // (-1).
  if (!reply) return WriteResult{false, 0};
  const int place = ReadWritePlace(*reply);
  return WriteResult{place != -1, place};
}

// ---- The chat ----

std::string ChatMessageText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Characters are replaced one for one, so the length stays the same.
    if (!IsAllowedTextCharacter(c)) c = '_';
  }
  return out;
}

std::string ChatShownText(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

std::string ChatTimeStamp(const std::tm& local) {
  char text[64];
  // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900; the hour is not
  // zero-padded.
  std::snprintf(text, sizeof text, "%d:%02d:%02d_%02d.%02d.%04d_", local.tm_hour, local.tm_min,
                local.tm_sec, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  return text + std::string(kChatGameName);
}

// The first record is taken as the newest. In an empty chat it is an empty record with score 0,
// which gives 1.
std::int32_t NextMessageNumber(const RecordList& newest) { return newest[0].Score + 1; }

bool ChatAllowed(const Passport& p) {
  // The chat accepts a Cyrillic-level nick, while ResultAllowed demands a Latin one.
  return CheckText(p.Nick, kCheckNick) >= kTextCyrillic &&
         CheckText(p.City, kCheckCity) >= kTextCyrillic;
}

bool SendChatMessage(HttpTransport& http, const std::string& url, const Passport& passport,
                     std::string_view text, const std::tm& local) {
  // An empty text fails without any request.
  if (text.empty()) return false;
  RecordList newest;
  // A failed read sends nothing; otherwise the reset empty list would number the message 1.
  if (!ReadRecordTable(http, url, kChatTable, newest)) return false;
  RecordEntry entry{
      passport.Nick, passport.City,        passport.Country,     NextMessageNumber(newest),
      passport.Sex,  ChatTimeStamp(local), ChatMessageText(text)};
  return WriteRecord(http, url, kChatTable, entry).Ok;
}

// ---- The World Top Ten ----

bool ResultAllowed(const Passport& p) {
  return CheckText(p.Nick, kCheckNick) == kTextLatin &&
         CheckText(p.City, kCheckCity) >= kTextCyrillic;
}

WriteResult WriteResultRecord(HttpTransport& http, const std::string& url, const Passport& passport,
                              int score) {
  // R9 and R10 keep their default "#", which marks a result record.
  RecordEntry entry{passport.Nick, passport.City, passport.Country, score, passport.Sex};
  return WriteRecord(http, url, kWindowsTable, entry);
}

}  // namespace zagadrix::club
