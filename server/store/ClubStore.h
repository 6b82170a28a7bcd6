// The club service's storage interface: plain records and primitive reads and writes, run
// inside transactions. The store keeps data; it never decides who may do what (that is the
// rules' job, server/rules/). A SQLite implementation lives in SqliteStore.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Status.h"

namespace zagadrix::club {

// A club member's account. `kibs` is the balance; the password only as its hash.
struct Member {
  std::int64_t id = 0;
  std::string nick, pwHash, city, country1, country2, sex, email, dateR, r01, r02, r03;
  std::int64_t kibs = 0, r05 = 0, r06 = 0;
};

// The 14 texts of a profile card, in the order the card's reply carries them
// (Name1, Name2, About, Telephone, EMailO, WebSite, Skype, OK, VK, Telegram, FaceBook,
// Twitter, Instagramm, YouTube).
using Card = std::array<std::string, 14>;

// A member's game totals for one game prefix.
struct Totals {
  std::int64_t kon = 0, best = 0;
  double rating = 0;
  std::int64_t sessions = 0, konl = 0, score = 0, r1 = 0;
  std::string r2 = "#";
  // Not part of any reply: a game has begun and has not been left or finished since.
  bool playing = false;
};

// One row of the rating table.
struct RatedMember {
  std::string nick, city, country1, country2, sex;
  double rating = 0;
};

// One record of a records table (a result or a chat message). `place` is filled by reads.
struct Record {
  std::int64_t rid = 0, gid = 0, score = 0;
  std::string nick, country, city, r07, r08, r09, r10;
  std::int64_t place = 0;
};

// World statistics counters of one game.
struct GameStats {
  std::int64_t stat1 = 0, stat2 = 0, stat3 = 0;
  std::string stat4;
  std::array<std::int64_t, 12> statX{};
  std::int64_t statY = 0;
  std::string statZ;
};

// Primitive operations, valid only inside ClubStore::read or ClubStore::write. A failing
// operation marks the transaction failed (it is then rolled back) and returns an empty value.
class StoreTx {
 public:
  virtual ~StoreTx() = default;

  // Members.
  virtual std::optional<Member> member(const std::string& nick) = 0;
  virtual std::optional<Member> memberById(std::int64_t id) = 0;
  virtual std::int64_t memberCount() = 0;
  // True when a member holds this nick, letter case ignored.
  virtual bool nickTaken(const std::string& nick) = 0;
  // Inserts and returns the new id; nothing when the nick is taken (case ignored).
  virtual std::optional<std::int64_t> insertMember(const Member& member,
                                                   std::int64_t createdAt) = 0;
  virtual void setPasswordHash(std::int64_t memberId, const std::string& hash) = 0;
  // Adds `delta` to the balance; false when the balance would leave 0..2^31-1.
  virtual bool addKibs(std::int64_t memberId, std::int64_t delta) = 0;

  // Profile cards; a member without a saved card has an empty one.
  virtual Card card(std::int64_t memberId) = 0;
  virtual void saveCard(std::int64_t memberId, const Card& card) = 0;

  // Totals per game prefix; nothing when the member never saved any for the prefix.
  virtual std::optional<Totals> totals(std::int64_t memberId, const std::string& prefix) = 0;
  virtual void saveTotals(std::int64_t memberId, const std::string& prefix,
                          const Totals& totals) = 0;
  // Best ratings first; equal ratings keep the order in which members joined.
  virtual std::vector<RatedMember> topRated(const std::string& prefix, int limit) = 0;
  // How many members of the prefix have a rating above `rating`.
  virtual std::int64_t countRatedAbove(const std::string& prefix, double rating) = 0;

  // Records tables. Ranked by score, higher first; an equal score keeps the older record above.
  virtual std::int64_t insertRecord(const Record& record, const std::string& sender,
                                    std::int64_t createdAt) = 0;
  virtual std::int64_t placeOf(std::int64_t gid, std::int64_t rid) = 0;
  virtual std::vector<Record> topRecords(std::int64_t gid, int limit) = 0;
  virtual std::vector<Record> ownRecords(std::int64_t gid, const std::string& nick,
                                         const std::string& city, int limit) = 0;
  virtual std::int64_t recordCount(std::int64_t gid) = 0;
  // Chat: messages are ranked by their number (`score`), newest first.
  virtual std::vector<Record> newestMessages(std::int64_t gid, int limit) = 0;
  virtual std::int64_t lastMessageNumber(std::int64_t gid) = 0;
  // Time of the latest record of the table written by this nick, or from this address.
  virtual std::optional<std::int64_t> lastWriteByNick(std::int64_t gid,
                                                      const std::string& nick) = 0;
  virtual std::optional<std::int64_t> lastWriteBySender(std::int64_t gid,
                                                        const std::string& sender) = 0;
  // Removes one message by number; false when there is none.
  virtual bool deleteMessage(std::int64_t gid, std::int64_t number) = 0;

  // World statistics; a game nobody reported yet has all zeros.
  virtual GameStats stats(std::int64_t gid) = 0;
  virtual void saveStats(std::int64_t gid, const GameStats& stats) = 0;

  // Kib transfers: made at once, then acknowledged by the sender's following debit.
  virtual void insertTransfer(std::int64_t fromId, std::int64_t toId, std::int64_t amount,
                              std::int64_t createdAt) = 0;
  // The oldest unacknowledged transfer from this member of exactly `amount` made at or after
  // `since`; marks it acknowledged. False when there is none.
  virtual bool acknowledgeTransfer(std::int64_t fromId, std::int64_t amount,
                                   std::int64_t since) = 0;

  // World Top Ten bonuses: earned by a result, paid once.
  virtual void insertBonus(std::int64_t memberId, std::int64_t amount, std::int64_t rid,
                           std::int64_t createdAt) = 0;
  // Marks the oldest unpaid bonus of exactly `amount` paid. False when there is none.
  virtual bool payBonus(std::int64_t memberId, std::int64_t amount) = 0;

  // Finished rated games whose result may still enter the club table once.
  virtual void insertFinishedGame(std::int64_t memberId, const std::string& prefix,
                                  std::int64_t score, std::int64_t createdAt) = 0;
  // Marks the oldest unreported finished game with this score reported. False when none.
  virtual bool takeFinishedGame(std::int64_t memberId, const std::string& prefix,
                                std::int64_t score) = 0;

  // Sessions, by the digest of their token.
  virtual void insertSession(const std::string& tokenDigest, std::int64_t memberId,
                             std::int64_t expiresAt) = 0;
  virtual std::optional<std::int64_t> sessionMember(const std::string& tokenDigest,
                                                    std::int64_t now) = 0;
  virtual void deleteSessions(std::int64_t memberId) = 0;
  virtual void deleteExpiredSessions(std::int64_t now) = 0;

  // Admin: record of a refill credited by the operator.
  virtual void insertRefill(std::int64_t memberId, std::int64_t amount, std::int64_t createdAt) = 0;
};

// The store. Each call runs `work` in one transaction on a connection of its own; `work`
// returns true to commit. write() takes the write lock before reading (so read-then-write
// is safe against other writers). Both return an error when the database failed, or when
// `work` asked to roll back (reason "rolled back").
class ClubStore {
 public:
  virtual ~ClubStore() = default;
  virtual Status read(const std::function<bool(StoreTx&)>& work) = 0;
  virtual Status write(const std::function<bool(StoreTx&)>& work) = 0;
};

}  // namespace zagadrix::club
