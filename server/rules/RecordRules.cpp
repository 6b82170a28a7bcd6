// The records service: World Top Ten tables (results of the game, of its Android edition and
// of club members) and the chat, which is table 100.
#include <algorithm>
#include <cstdint>

#include "rules/ClubRules.h"
#include "rules/Games.h"
#include "rules/ReplyBuild.h"
#include "rules/TextChecks.h"

namespace zagadrix::club {

namespace {

constexpr int kRowsPerRead = 10;
constexpr std::size_t kLongestMessage = 80;
constexpr std::int64_t kBonusFirstPlace = 25;
constexpr std::int64_t kBonusTopTen = 10;

std::string RecordRow(const Record& r) {
  return Row({std::to_string(r.place), std::to_string(r.rid), std::to_string(r.score), r.nick,
              r.country, r.city, r.r07, r.r08, r.r09, r.r10});
}

// The reply is the ok marker followed by one row per record, so an empty list gives just the
// marker.
Reply Rows(const std::vector<Record>& records) {
  std::string body(kMarkerOk);
  for (const auto& r : records) body += RecordRow(r);
  return Reply{body, "", ""};
}

bool IsMessageText(std::string_view text) {
  return !text.empty() && text.size() <= kLongestMessage &&
         std::all_of(text.begin(), text.end(), IsTextCharacter);
}

}  // namespace

Reply ClubRules::records(const FormFields& f, const RequestContext& c) {
  // A count request names its table as rgid; every other request uses gid.
  const bool count = f.has("rgid");
  const auto gid = ParseInteger(f.get(count ? "rgid" : "gid"), 0, 1000000);
  // Every later branch relies on this check: writeRecord dereferences TableByNumber without
  // testing it.
  if (!gid || !TableByNumber(*gid)) return Refuse("records: unknown table");
  // Requests are told apart only by their exact field set. The gid alone reads the table, gid with
  // nick and city reads that player's rows, and the full result form writes; any extra or missing
  // field refuses.
  if (count) return FieldsAre(f, {"rgid"}) ? readCount(*gid) : Refuse("records: unexpected fields");
  if (FieldsAre(f, {"gid"})) return readTable(*gid);
  if (FieldsAre(f, {"gid", "nick", "city"})) return readOwn(f, *gid);
  if (FieldsAre(f, {"gid", "nick", "city", "country", "score", "R7", "R8", "R9", "R10"})) {
    return writeRecord(f, c, *gid);
  }
  return Refuse("records: request not recognised");
}

Reply ClubRules::readTable(std::int64_t gid) {
  std::vector<Record> rows;
  const Status status = store_.read([&](StoreTx& tx) {
    rows =
        gid == kChatTable ? tx.newestMessages(gid, kRowsPerRead) : tx.topRecords(gid, kRowsPerRead);
    return true;
  });
  return status.ok() ? Rows(rows) : Refuse("records: " + status.reason());
}

Reply ClubRules::readOwn(const FormFields& f, std::int64_t gid) {
  const auto& nick = f.get("nick");
  const auto& city = f.get("city");
  // Cyrillic nicks and cities pass here; only text graded bad is refused.
  if (CheckText(nick, TextKind::kNick) == TextGrade::kBad ||
      CheckText(city, TextKind::kCity) == TextGrade::kBad) {
    return Refuse("records: malformed nick or city");
  }
  std::vector<Record> rows;
  const Status status = store_.read([&](StoreTx& tx) {
    rows = tx.ownRecords(gid, nick, city, kRowsPerRead);
    return true;
  });
  return status.ok() ? Rows(rows) : Refuse("records: " + status.reason());
}

Reply ClubRules::readCount(std::int64_t gid) {
  std::int64_t count = 0;
  const Status status = store_.read([&](StoreTx& tx) {
    count = tx.recordCount(gid);
    return true;
  });
  return status.ok() ? DoneWithItem(std::to_string(count)) : Refuse("records: " + status.reason());
}

Reply ClubRules::writeRecord(const FormFields& f, const RequestContext& c, std::int64_t gid) {
  const TableRules table = *TableByNumber(gid);
  Record r;
  r.gid = gid;
  r.nick = f.get("nick");
  r.city = f.get("city");
  r.country = f.get("country");
  r.r07 = f.get("R7");
  r.r08 = f.get("R8");
  r.r09 = f.get("R9");
  r.r10 = f.get("R10");
  // Checks shared by every table kind; the rest depend on the kind.
  if (!IsSex(r.r07) || !IsFreeToken(r.r08, 10) ||
      CheckText(r.city, TextKind::kCity) == TextGrade::kBad) {
    return Refuse("records: malformed sex, version or city");
  }
  std::string refusal;

  if (table.kind == TableKind::kChat) {
    // The time stamp may carry blanks from the sender's time format; they travel as "_".
    std::replace(r.r09.begin(), r.r09.end(), ' ', '_');
    // The game's own message number is a whole number; the club numbers the message anew.
    if (CheckText(r.nick, TextKind::kNick) == TextGrade::kBad || !IsCountryCode(r.country) ||
        !IsFreeToken(r.r09, 40) || !IsMessageText(r.r10) ||
        !ParseInteger(f.get("score"), 0, INT32_MAX)) {
      return Refuse("chat: malformed field");
    }
    const Status status = store_.write([&](StoreTx& tx) {
      // Example with chatInterval 15: a last message at 100 refuses a new one at 114 (since is 99)
      // and allows one at 115 (since is 100). Nick and address are judged separately, and either
      // one refuses.
      const auto since = c.now - config_.chatInterval;
      const auto byNick = tx.lastWriteByNick(gid, r.nick);
      const auto bySender = tx.lastWriteBySender(gid, c.address);
      if ((byNick && *byNick > since) || (bySender && *bySender > since)) {
        refusal = "chat: too soon after the last message of " + r.nick + " or this address";
        // The refusal is set before returning false and tested before the status, so the caller
        // gets this reason instead of the store's.
        return false;
      }
      // The club numbers messages itself, so two messages sent at once never share a number.
      r.score = tx.lastMessageNumber(gid) + 1;
      tx.insertRecord(r, c.address, c.now);
      return true;
    });
    if (!refusal.empty()) return Refuse(refusal);
    return status.ok() ? DoneWithItem("1") : Refuse("chat: " + status.reason());
  }

  const GameRules& game = *table.game;
  // For the game shown, a result must lie between 600 and 1000 inclusive; a lower final never
  // enters a table.
  const auto score = ParseInteger(f.get("score"), game.recordMinimum, game.startScore);
  if (!score || !IsFreeToken(r.r09, 30) || !IsFreeToken(r.r10, 30)) {
    return Refuse("records: malformed or out-of-range result");
  }
  r.score = *score;
  std::int64_t place = 0;

  if (table.kind == TableKind::kResults) {
    // The Windows and Android tables take only nicks graded Latin.
    if (CheckText(r.nick, TextKind::kNick) != TextGrade::kLatin || !IsCountryCode(r.country)) {
      return Refuse("records: malformed nick or country");
    }
    const Status status = store_.write([&](StoreTx& tx) {
      place = tx.placeOf(gid, tx.insertRecord(r, c.address, c.now));
      return true;
    });
    return status.ok() ? DoneWithItem(std::to_string(place))
                       : Refuse("records: " + status.reason());
  }

  // The club table: only the signed-in member's own result of a game finished on the club.
  const auto memberId = sessionMember(c);
  if (!memberId) return Refuse("records: club result without a signed-in member");
  // Nick, city, country and sex of the record must equal the session member's. The same write must
  // also take a finished club game of this prefix with this exact score before the record is
  // inserted.
  const Status status = store_.write([&](StoreTx& tx) {
    const auto m = tx.memberById(*memberId);
    if (!m || m->nick != r.nick || m->city != r.city || m->country1 != r.country ||
        m->sex != r.r07) {
      refusal = "records: club result does not match the signed-in member";
      return false;
    }
    if (!tx.takeFinishedGame(m->id, std::string(game.prefix), r.score)) {
      refusal = "records: no finished club game with this score for " + m->nick;
      return false;
    }
    const auto rid = tx.insertRecord(r, c.address, c.now);
    place = tx.placeOf(gid, rid);
    // A first place adds a bonus of 25 for the member and places 2 to 10 add 10, tied to the new
    // record's number. Lower places add nothing.
    if (place >= 1 && place <= 10) {
      tx.insertBonus(m->id, place == 1 ? kBonusFirstPlace : kBonusTopTen, rid, c.now);
    }
    return true;
  });
  if (!refusal.empty()) return Refuse(refusal);
  return status.ok() ? DoneWithItem(std::to_string(place)) : Refuse("records: " + status.reason());
}

}  // namespace zagadrix::club
