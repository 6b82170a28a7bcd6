// The account service: sign-up, sign-in, game totals, rating place, member count, top ten,
// Kibs and profile cards.
#include <cmath>
#include <cstdint>
#include <ctime>

#include "rules/ClubRules.h"
#include "rules/Games.h"
#include "rules/ReplyBuild.h"
#include "rules/TextChecks.h"
#include "rules/TotalsRules.h"

namespace zagadrix::club {

namespace {

// The game prefix of a game-result request: a known prefix in front of "kon", "best" or
// "rating". Empty when there is none.
std::string FindPrefix(const FormFields& f) {
  // Walks the fields in name order and returns the first prefix that GameByPrefix knows. "xbest"
  // yields "x" when x is a game. The size test keeps the prefix non-empty, so a field named only
  // "best" is skipped.
  for (const auto& [name, value] : f.all()) {
    for (std::string_view suffix : {"kon", "best", "rating"}) {
      if (name.size() > suffix.size() && name.ends_with(suffix)) {
        const auto prefix = name.substr(0, name.size() - suffix.size());
        if (GameByPrefix(prefix)) return prefix;
      }
    }
  }
  return "";
}

// The card's fields in the order of the card: request name and longest text.
struct CardField {
  const char* name;
  std::size_t longest;
};
// saveCard reads entry i for card position i, so this order is the card's order; longest is the
// limit passed to IsCardText.
constexpr CardField kCardFields[14] = {
    {"namei", 20},    {"name2", 20},   {"about", 50},      {"telephone", 20}, {"emailo", 50},
    {"website", 50},  {"skype", 50},   {"ok", 50},         {"vk", 50},        {"telegram", 50},
    {"facebook", 60}, {"twitter", 50}, {"instagramm", 50}, {"youtube", 50},
};

// Today's date as "dd.mm.yyyy" (the club's own clock, UTC).
std::string DateText(std::int64_t now) {
  // gmtime_r gives a 0-based month and years since 1900, so now = 0 becomes "01.01.1970".
  const std::time_t t = static_cast<std::time_t>(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[40];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return text;
}

bool IsDateText(std::string_view text) {
  // Checks shape only: up to 10 digits and separators, so "99.99.9999" passes. createAccount does
  // not store the sent date.
  if (text.empty() || text.size() > 10) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '/' || c == '-')) return false;
  }
  return true;
}

}  // namespace

// credentials_ receives the configured maxHashes. store_ is kept by reference, so the store must
// outlive the rules.
ClubRules::ClubRules(ClubStore& store, RulesConfig config)
    : store_(store), config_(config), credentials_(config.maxHashes) {}

Reply ClubRules::account(const FormFields& f, const RequestContext& c) {
  // Marker fields are tried first, in a fixed order, and each kind must then pass FieldsAre with
  // its field list. A recognised marker with the wrong fields is refused rather than tried as
  // another kind.
  const auto wrongForm = [] { return Refuse("account: unexpected fields"); };
  if (f.has("label0")) return FieldsAre(f, {"nick", "pw", "label0"}) ? logIn(f, c) : wrongForm();
  if (f.has("label1")) return FieldsAre(f, {"label1"}) ? readMemberCount() : wrongForm();
  if (f.has("labelkibread")) {
    return FieldsAre(f, {"nick", "labelkibread"}) ? readKibs(f) : wrongForm();
  }
  if (f.has("labelkibsave")) {
    return FieldsAre(f, {"nick", "labelkibsave", "R04"}, {"pw"}) ? changeKibs(f, c) : wrongForm();
  }
  if (f.has("labelinforead")) {
    return FieldsAre(f, {"nick", "labelinforead"}) ? readCard(f) : wrongForm();
  }
  if (f.has("labelinfosave")) {
    // The first name travels as "namei"; "name1" is taken too, but not both.
    const bool form = FieldsAre(f,
                                {"nick", "pw", "labelinfosave", "name2", "about", "telephone",
                                 "emailo", "website", "skype", "ok", "vk", "telegram", "facebook",
                                 "twitter", "instagramm", "youtube"},
                                {"namei", "name1"}) &&
                      (f.has("namei") != f.has("name1"));
    return form ? saveCard(f, c) : wrongForm();
  }
  if (f.has("country2")) {
    const bool form = FieldsAre(f, {"nick", "pw", "city", "country1", "country2", "sex", "email",
                                    "dater", "R01", "R02", "R03", "R04", "R05", "R06"});
    return form ? createAccount(f, c) : wrongForm();
  }
  // Game requests have no marker: the prefix comes from the field names and the field set picks
  // the kind. For example, nick, pw and xbest read totals, xrating alone asks for a place and xkon
  // alone for the top ten.
  const std::string p = FindPrefix(f);
  if (p.empty()) return Refuse("account: request not recognised");
  if (FieldsAre(f, {"nick", "pw", p + "best"})) return readTotals(f, c, p);
  if (FieldsAre(f, {"nick", "pw", p + "kon", p + "best", p + "rating", p + "ses", p + "konl",
                    p + "score", p + "R1", p + "R2"})) {
    return saveTotals(f, c, p);
  }
  if (FieldsAre(f, {p + "rating"})) return readPlace(f, p);
  if (FieldsAre(f, {p + "kon"})) return readTopTen(p);
  return wrongForm();
}

bool ClubRules::signIn(const FormFields& f, const RequestContext& c, Member& member,
                       std::string& refusal) {
  const auto& nick = f.get("nick");
  const auto& pw = f.get("pw");
  // Shape is checked before any database read or password check.
  if (!IsAccountNick(nick) || !IsAccountPassword(pw)) {
    refusal = "sign-in: malformed nick or password";
    return false;
  }
  std::optional<Member> found;
  if (!store_
           .read([&](StoreTx& tx) {
             found = tx.member(nick);
             return true;
           })
           .ok()) {
    refusal = "sign-in: database failure";
    return false;
  }
  // An unknown nick still goes through verify, with an empty hash, instead of being refused here.
  switch (credentials_.verify(nick, pw, found ? found->pwHash : "", c.address)) {
    case Credentials::Result::kOk:
      member = *found;
      return true;
    case Credentials::Result::kWrong:
      refusal = "sign-in failed for nick " + nick;
      return false;
    case Credentials::Result::kThrottled:
      refusal = "sign-in slowed down after failures for nick " + nick + " or this address";
      return false;
    case Credentials::Result::kBusy:
      refusal = "sign-in: password checks busy";
      return false;
  }
  // Reached only for a result outside the four cases above.
  return false;
}

std::optional<std::int64_t> ClubRules::sessionMember(const RequestContext& c) {
  // Sessions are looked up by the digest of the token, as logIn stores them. A failed read leaves
  // id empty, the same as no session.
  if (c.sessionToken.empty()) return std::nullopt;
  const std::string digest = Credentials::TokenDigest(c.sessionToken);
  std::optional<std::int64_t> id;
  store_.read([&](StoreTx& tx) {
    id = tx.sessionMember(digest, c.now);
    return true;
  });
  return id;
}

Reply ClubRules::createAccount(const FormFields& f, const RequestContext& c) {
  Member m;
  m.nick = f.get("nick");
  m.city = f.get("city");
  m.country1 = f.get("country1");
  m.country2 = f.get("country2");
  m.sex = f.get("sex");
  m.email = f.get("email");
  m.r01 = f.get("R01");
  m.r02 = f.get("R02");
  m.r03 = f.get("R03");
  const auto& pw = f.get("pw");
  // Every field is checked before the database is touched or a hash is made.
  if (!IsAccountNick(m.nick)) return Refuse("create: malformed nick");
  if (!IsAccountPassword(pw)) return Refuse("create: malformed password");
  if (!IsAccountCity(m.city) || !IsCountryShortName(m.country1) || !IsCountryCode(m.country2) ||
      !IsSex(m.sex) || !IsAccountEmail(m.email) || !IsDateText(f.get("dater"))) {
    return Refuse("create: malformed account field");
  }
  if (!IsFreeToken(m.r01, 15) || !IsFreeToken(m.r02, 15) || !IsFreeToken(m.r03, 15)) {
    return Refuse("create: malformed reserved field");
  }
  // A new account starts with no Kibs and empty reserved numbers, whatever was sent.
  for (const char* name : {"R04", "R05", "R06"}) {
    if (!ParseInteger(f.get(name), 0, 0)) return Refuse("create: account must start at 0");
  }
  // The registration date is the club's own, so that it cannot be back-dated.
  m.dateR = DateText(c.now);

  bool taken = false;
  if (!store_
           .read([&](StoreTx& tx) {
             taken = tx.nickTaken(m.nick);
             return true;
           })
           .ok()) {
    return Refuse("create: database failure");
  }
  if (taken) return Reply{std::string(kMarkerTaken), "", "create: nick taken: " + m.nick};
  // Hashing comes after the taken-nick check, so a taken nick costs no hash. Getting nothing back
  // means the hash limit was reached.
  const auto hash = credentials_.hash(pw);
  if (!hash) return Refuse("create: password hashing busy");
  m.pwHash = *hash;
  bool inserted = false;
  const Status status = store_.write([&](StoreTx& tx) {
    inserted = tx.insertMember(m, c.now).has_value();
    return inserted;
  });
  // insertMember may still find the nick taken by a request that got in after the read. The write
  // then reports success or "rolled back", and both are answered as a taken nick rather than a
  // failure.
  if (!inserted && (status.ok() || status.reason() == "rolled back")) {
    return Reply{std::string(kMarkerTaken), "", "create: nick taken: " + m.nick};
  }
  if (!status.ok()) return Refuse("create: " + status.reason());
  return Done();
}

Reply ClubRules::logIn(const FormFields& f, const RequestContext& c) {
  Member m;
  std::string refusal;
  if (!signIn(f, c, m, refusal)) return Refuse(refusal);
  // Only the digest is stored; the plain token goes back in newSession. Expired sessions are
  // pruned in the same write, and the new one lasts config_.sessionLife seconds from now.
  const std::string token = Credentials::NewSessionToken();
  const std::string digest = Credentials::TokenDigest(token);
  const Status status = store_.write([&](StoreTx& tx) {
    tx.deleteExpiredSessions(c.now);
    tx.insertSession(digest, m.id, c.now + config_.sessionLife);
    return true;
  });
  if (!status.ok()) return Refuse("log-in: " + status.reason());
  const std::string kibs = std::to_string(m.kibs), r05 = std::to_string(m.r05),
                    r06 = std::to_string(m.r06);
  // Twelve tokens in a fixed order: city, both countries, sex, email, registration date, the three
  // reserved texts, Kibs, then r05 and r06.
  Reply reply = DoneWithItem(JoinTokens({m.city, m.country1, m.country2, m.sex, m.email, m.dateR,
                                         m.r01, m.r02, m.r03, kibs, r05, r06},
                                        kTokenSeparator));
  reply.newSession = token;
  return reply;
}

Reply ClubRules::readTotals(const FormFields& f, const RequestContext& c,
                            const std::string& prefix) {
  Member m;
  std::string refusal;
  if (!signIn(f, c, m, refusal)) return Refuse(refusal);
  Totals t;
  const Status status = store_.read([&](StoreTx& tx) {
    // A member who has never saved totals for this game gets a default Totals rather than a
    // refusal.
    t = tx.totals(m.id, prefix).value_or(Totals{});
    return true;
  });
  if (!status.ok()) return Refuse("totals: " + status.reason());
  const std::string kon = std::to_string(t.kon), best = std::to_string(t.best),
                    rating = FormatServiceReal(t.rating), ses = std::to_string(t.sessions),
                    konl = std::to_string(t.konl), score = std::to_string(t.score),
                    r1 = std::to_string(t.r1);
  // Eight tokens, in the order saveTotals reads them: kon, best, rating, ses, konl, score, R1, R2.
  return DoneWithItem(JoinTokens({kon, best, rating, ses, konl, score, r1, t.r2}, kTokenSeparator));
}

Reply ClubRules::saveTotals(const FormFields& f, const RequestContext& c, const std::string& p) {
  const GameRules& game = *GameByPrefix(p);
  // Every number is range-checked against the game before sign-in, so malformed requests cost no
  // password check. best and score are capped by startScore, and konl stays below the number of
  // rounds.
  const auto kon = ParseInteger(f.get(p + "kon"), 0, 1000000000);
  const auto best = ParseInteger(f.get(p + "best"), 0, game.startScore);
  const auto rating = ParseServiceReal(f.get(p + "rating"), 0);
  const auto ses = ParseInteger(f.get(p + "ses"), 0, 1000000000);
  const auto konl = ParseInteger(f.get(p + "konl"), 0, game.rounds - 1);
  const auto score = ParseInteger(f.get(p + "score"), game.lowestScore, game.startScore);
  const auto r1 = ParseInteger(f.get(p + "R1"), INT32_MIN, INT32_MAX);
  const auto& r2 = f.get(p + "R2");
  if (!kon || !best || !rating || !ses || !konl || !score || !r1 || !IsFreeToken(r2, 15) ||
      std::fabs(*rating) > 1e12) {
    return Refuse("totals: malformed or out-of-range number");
  }
  Member m;
  std::string refusal;
  if (!signIn(f, c, m, refusal)) return Refuse(refusal);
  const Totals sent{*kon, *best, *rating, *ses, *konl, *score, *r1, r2, false};
  // JudgeTotals compares the stored totals with the sent ones; only a step it accepts is saved,
  // and it is saved as step->next, not as sent.
  const Status status = store_.write([&](StoreTx& tx) {
    const Totals stored = tx.totals(m.id, p).value_or(Totals{});
    const auto step = JudgeTotals(stored, sent, game);
    if (!step) {
      refusal = "totals: not a step of a real game for nick " + m.nick;
      return false;
    }
    tx.saveTotals(m.id, p, step->next);
    // A finished game is recorded only when its score reaches game.recordMinimum.
    if (step->finishedScore && *step->finishedScore >= game.recordMinimum) {
      tx.insertFinishedGame(m.id, p, *step->finishedScore, c.now);
    }
    return true;
  });
  // refusal is tested first so that a refused step is reported with its own reason rather than the
  // store's.
  if (!refusal.empty()) return Refuse(refusal);
  if (!status.ok()) return Refuse("totals: " + status.reason());
  return Done();
}

Reply ClubRules::readPlace(const FormFields& f, const std::string& prefix) {
  const auto rating = ParseServiceReal(f.get(prefix + "rating"), 0);
  if (!rating) return Refuse("place: malformed rating");
  std::int64_t above = 0;
  const Status status = store_.read([&](StoreTx& tx) {
    above = tx.countRatedAbove(prefix, *rating);
    return true;
  });
  if (!status.ok()) return Refuse("place: " + status.reason());
  // The place is one more than the count of ratings above: three above gives place 4. No sign-in
  // is needed.
  return DoneWithItem(std::to_string(above + 1));
}

Reply ClubRules::readMemberCount() {
  std::int64_t count = 0;
  const Status status = store_.read([&](StoreTx& tx) {
    count = tx.memberCount();
    return true;
  });
  if (!status.ok()) return Refuse("members: " + status.reason());
  return DoneWithItem(std::to_string(count));
}

Reply ClubRules::readTopTen(const std::string& prefix) {
  std::vector<RatedMember> rows;
  const Status status = store_.read([&](StoreTx& tx) {
    rows = tx.topRated(prefix, 10);
    return true;
  });
  if (!status.ok()) return Refuse("top ten: " + status.reason());
  std::string body(kMarkerOk);
  // Rows come in topRated's order and are numbered from 1. Fewer than ten members give fewer rows,
  // and none gives just the marker.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    body += Row({std::to_string(i + 1), r.nick, r.city, r.country1, r.country2, r.sex,
                 FormatServiceReal(r.rating)});
  }
  return Reply{body, "", ""};
}

Reply ClubRules::readKibs(const FormFields& f) {
  const auto& nick = f.get("nick");
  // Any nick's balance can be read without a password.
  if (!IsAccountNick(nick)) return Refuse("kibs: malformed nick");
  std::optional<Member> m;
  const Status status = store_.read([&](StoreTx& tx) {
    m = tx.member(nick);
    return true;
  });
  if (!status.ok()) return Refuse("kibs: " + status.reason());
  if (!m) return Refuse("kibs: unknown nick " + nick);
  return DoneWithItem(std::to_string(m->kibs));
}

Reply ClubRules::changeKibs(const FormFields& f, const RequestContext& c) {
  const auto& nick = f.get("nick");
  // A zero change is refused, and the password and sign pick the case. No password means a
  // transfer credit. With a password, a negative amount acknowledges a debit and a positive one
  // claims a bonus.
  const auto amount = ParseInteger(f.get("R04"), -1000000000, 1000000000);
  if (!IsAccountNick(nick) || !amount || *amount == 0) return Refuse("kibs: malformed change");
  std::string refusal;

  if (!f.has("pw")) {
    // The first half of a transfer: only from the member signed in with this session.
    if (*amount < 0) return Refuse("kibs: a debit needs the password");
    // The sender is the member of the session; the nick in the request names the recipient.
    const auto senderId = sessionMember(c);
    if (!senderId) return Refuse("kibs: credit to " + nick + " without a signed-in sender");
    const Status status = store_.write([&](StoreTx& tx) {
      const auto to = tx.member(nick);
      if (!to) {
        refusal = "kibs: transfer to unknown nick " + nick;
        return false;
      }
      if (to->id == *senderId) {
        refusal = "kibs: transfer to oneself by " + nick;
        return false;
      }
      // The sender is debited first. A false from either addKibs stops the step with its own
      // refusal, and the transfer is logged only after both succeed, for the sender's later debit
      // to acknowledge.
      if (!tx.addKibs(*senderId, -*amount)) {
        refusal = "kibs: transfer above the sender's balance to " + nick;
        return false;
      }
      if (!tx.addKibs(to->id, *amount)) {
        refusal = "kibs: recipient's balance would overflow: " + nick;
        return false;
      }
      tx.insertTransfer(*senderId, to->id, *amount, c.now);
      return true;
    });
    if (!refusal.empty()) return Refuse(refusal);
    return status.ok() ? Done() : Refuse("kibs: " + status.reason());
  }

  Member m;
  if (!signIn(f, c, m, refusal)) return Refuse(refusal);
  const Status status = store_.write([&](StoreTx& tx) {
    if (*amount < 0) {
      // The sender's own debit after a transfer already made: acknowledged, not taken twice.
      if (!tx.acknowledgeTransfer(m.id, -*amount, c.now - config_.transferAckWindow)) {
        refusal = "kibs: debit without a matching transfer by " + m.nick;
        return false;
      }
      return true;
    }
    // A credit to one's own account: only a World Top Ten bonus earned and not yet paid.
    if (!tx.payBonus(m.id, *amount)) {
      refusal = "kibs: own credit without an unpaid bonus by " + m.nick;
      return false;
    }
    if (!tx.addKibs(m.id, *amount)) {
      refusal = "kibs: balance would overflow for " + m.nick;
      return false;
    }
    return true;
  });
  if (!refusal.empty()) return Refuse(refusal);
  return status.ok() ? Done() : Refuse("kibs: " + status.reason());
}

Reply ClubRules::readCard(const FormFields& f) {
  const auto& nick = f.get("nick");
  if (!IsAccountNick(nick)) return Refuse("card: malformed nick");
  std::optional<Card> card;
  const Status status = store_.read([&](StoreTx& tx) {
    // A nick with no member leaves card empty and is answered as unknown.
    if (const auto m = tx.member(nick)) card = tx.card(m->id);
    return true;
  });
  if (!status.ok()) return Refuse("card: " + status.reason());
  if (!card) return Refuse("card: unknown nick " + nick);
  std::string item;
  // Card entries are joined with kCardSeparator, so an empty field still keeps its place.
  for (std::size_t i = 0; i < card->size(); ++i) {
    if (i > 0) item += kCardSeparator;
    item += (*card)[i];
  }
  return DoneWithItem(item);
}

Reply ClubRules::saveCard(const FormFields& f, const RequestContext& c) {
  Card card;
  for (std::size_t i = 0; i < card.size(); ++i) {
    // Position 0 reads name1 when that was sent and namei otherwise; account() allows exactly one
    // of them.
    card[i] = f.get(i == 0 && f.has("name1") ? "name1" : kCardFields[i].name);
    if (!IsCardText(card[i], kCardFields[i].longest)) {
      return Refuse(std::string("card: malformed field ") + kCardFields[i].name);
    }
  }
  Member m;
  std::string refusal;
  // Sign-in comes only after every field passes, and the whole card is written in one saveCard.
  if (!signIn(f, c, m, refusal)) return Refuse(refusal);
  const Status status = store_.write([&](StoreTx& tx) {
    tx.saveCard(m.id, card);
    return true;
  });
  return status.ok() ? Done() : Refuse("card: " + status.reason());
}

}  // namespace zagadrix::club
