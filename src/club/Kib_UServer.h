// The records service: the World Top Ten tables of this game (Windows, Android, club members)
// and the chat, which is table 100 shared by the club's games. A record is a TKibRecord; the
// four requests read a table, read a player's own records, count a table's records and write a
// record. The chat's message conversion, time stamp and numbering live here too.
//
// Every request takes the plain records service address and the shared HTTP client and never
// throws; a failed request leaves its records at EmptyRecord.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "club/ClubRequests.h"
#include "game/GameState.h"

namespace zagadrix::club {

// Table numbers.
inline constexpr int kWindowsTable = GameId;        // results of this game
inline constexpr int kAndroidTable = GameId + 100;  // results of the Android edition; read only
inline constexpr int kClubTable = GameId + 300;     // results of club members' rated games
inline constexpr int kChatTable = 100;              // chat messages of every game of the club

// The tabs of the World Top Ten window and their tables.
inline constexpr int kWindowsTab = 1;
inline constexpr int kAndroidTab = 2;
inline constexpr int kClubTab = 3;
// The table of tab 1..3; the Windows table for any other number.
int TableOfTab(int tab);

// The version every record is sent with.
inline constexpr std::string_view kRecordVersion = "4.2";

// One record of a records table.
struct TKibRecord {
  std::int32_t RID = 0;    // never sent or read; stays 0
  std::int32_t GID = 0;    // the table
  std::int32_t Score = 0;  // the score (in the chat: the message number)
  std::string Nick;        // "#" marks an empty record
  std::string Country;     // a country code (game and chat tables) or short name (club table)
  std::string City;
  std::string R07;         // sex, "M" or "W"
  std::string R08;         // version of the sending program
  std::string R09;         // "#" in results; the time stamp of a chat message
  std::string R10;         // "#" in results; the text of a chat message
  std::int32_t Place = 0;  // rank in the table, from 1
  bool operator==(const TKibRecord&) const = default;
};

inline constexpr std::size_t kRecordsPerRead = 10;
using RecordList = std::array<TKibRecord, kRecordsPerRead>;

// The record every record of a read starts as: table `gid`, score 0, "#" texts, R10 "#*".
TKibRecord EmptyRecord(int gid);
// True for a record a reader skips (its Nick is "#").
bool IsEmptyRecord(const TKibRecord& record);

// The ten best records of table `gid`; records the reply did not fill stay EmptyRecord.
bool ReadRecordTable(HttpTransport& http, const std::string& url, int gid, RecordList& records);
// The player's own records in table `gid`.
bool ReadOwnRecords(HttpTransport& http, const std::string& url, int gid, const std::string& nick,
                    const std::string& city, RecordList& records);
// The number of records of table `gid`; nothing on failure (the window then shows nothing).
std::optional<int> ReadRecordCount(HttpTransport& http, const std::string& url, int gid);

// What WriteRecord sends besides the table number.
struct RecordEntry {
  std::string Nick, City, Country;
  std::int32_t Score = 0;
  std::string R7;         // sex
  std::string R9 = "#";   // time stamp of a chat message
  std::string R10 = "#";  // text of a chat message
};

struct WriteResult {
  bool Ok = false;
  int Place =
      0;  // the place of the new record; -1 when the reply held none, 0 when the transfer failed
};

// Writes a record to table `gid`.
WriteResult WriteRecord(HttpTransport& http, const std::string& url, int gid,
                        const RecordEntry& entry);

// ---- The pieces of the requests, for the requests above and their tests. ----

// The body of WriteRecord: gid, nick, city, country, score, R7, R8 "4.2", R9, R10, each
// escaped as a raw form value, with "*" right after the R10 value.
std::string WriteRecordBody(int gid, const RecordEntry& entry);
// Fills `records` (already EmptyRecord) from the rows of a reading reply; false for a refusal
// ("no") and when a place or score is not a whole number.
bool ReadRecordRows(std::string_view reply, RecordList& records);
// The place in a write reply: -1 when it holds no number.
int ReadWritePlace(std::string_view reply);

// ---- The chat ----

inline constexpr std::size_t kLongestChatMessage = 80;
inline constexpr std::string_view kChatGameName = "Zagadrix";

// The passport identity a player writes under.
struct Passport {
  std::string Nick = "Incognito";
  std::string Country = "1-001";
  std::string City = "Moscow";
  std::string Sex = "M";
};

// The message text as it travels: every character CheckText does not allow becomes "_" (the
// blank included, so words travel joined by "_").
std::string ChatMessageText(std::string_view text);
// A text of a received message as shown: every "_" is a blank.
std::string ChatShownText(std::string_view text);
// The time stamp of a message: the local time "H:MM:SS", "_", the date "DD.MM.YYYY", "_",
// "Zagadrix".
std::string ChatTimeStamp(const std::tm& local);
// The number of a new message: the newest message read plus one (1 for an empty chat).
std::int32_t NextMessageNumber(const RecordList& newest);
// True when the passport lets the player write in the chat: the nick and the city pass
// CheckText with 2 or 3.
bool ChatAllowed(const Passport& passport);

// Sends a message: reads the chat, then writes `text` (converted) numbered after the newest
// message, stamped with `local`. An empty text sends nothing and fails. True when written.
bool SendChatMessage(HttpTransport& http, const std::string& url, const Passport& passport,
                     std::string_view text, const std::tm& local);

// ---- The World Top Ten ----

// True when the passport may send a result: a Latin nick (CheckText 3) and a good city.
bool ResultAllowed(const Passport& passport);
// Sends a local game's result to the Windows table under the passport.
WriteResult WriteResultRecord(HttpTransport& http, const std::string& url, const Passport& passport,
                              int score);

}  // namespace zagadrix::club
