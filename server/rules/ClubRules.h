// The club's rules: each service recognises a request by the fields present, checks every
// field, decides who may do what, asks the store, and answers in the reply form the game reads.
// Every refusal is the reply "no" with a reason for the log (never a password or a token).
#pragma once

#include <cstdint>
#include <string>

#include "http/FormBody.h"
#include "rules/Credentials.h"
#include "store/ClubStore.h"

namespace zagadrix::club {

// Who sent a request.
struct RequestContext {
  std::string address;       // the peer's address
  std::string sessionToken;  // the session cookie, empty when none came
  std::int64_t now = 0;      // seconds since the epoch
};

struct Reply {
  std::string body;        // code page 1251 text
  std::string newSession;  // a session token to set as the cookie, when not empty
  std::string refusal;     // why the request was refused; empty when it was served
};

struct RulesConfig {
  int maxHashes = 2;               // argon2 runs at once
  std::int64_t chatInterval = 15;  // seconds between two messages of a nick or address
  std::int64_t sessionLife = 30 * 24 * 3600;
  std::int64_t transferAckWindow = 600;  // seconds in which a transfer's debit is acknowledged
};

class ClubRules {
 public:
  ClubRules(ClubStore& store, RulesConfig config);

  // POST of the account service: sign-up, sign-in, totals, place, members, top ten, Kibs,
  // profile card.
  Reply account(const FormFields& fields, const RequestContext& context);
  // POST of the records service: World Top Ten tables and the chat.
  Reply records(const FormFields& fields, const RequestContext& context);
  // POST of the statistics service.
  Reply stats(const FormFields& fields, const RequestContext& context);

 private:
  // Reads the member and checks the password; on failure fills `refusal`.
  bool signIn(const FormFields& fields, const RequestContext& context, Member& member,
              std::string& refusal);
  std::optional<std::int64_t> sessionMember(const RequestContext& context);

  Reply createAccount(const FormFields& f, const RequestContext& c);
  Reply logIn(const FormFields& f, const RequestContext& c);
  Reply readTotals(const FormFields& f, const RequestContext& c, const std::string& prefix);
  Reply saveTotals(const FormFields& f, const RequestContext& c, const std::string& prefix);
  Reply readPlace(const FormFields& f, const std::string& prefix);
  Reply readMemberCount();
  Reply readTopTen(const std::string& prefix);
  Reply readKibs(const FormFields& f);
  Reply changeKibs(const FormFields& f, const RequestContext& c);
  Reply readCard(const FormFields& f);
  Reply saveCard(const FormFields& f, const RequestContext& c);

  Reply readTable(std::int64_t gid);
  Reply readOwn(const FormFields& f, std::int64_t gid);
  Reply readCount(std::int64_t gid);
  Reply writeRecord(const FormFields& f, const RequestContext& c, std::int64_t gid);

  ClubStore& store_;
  RulesConfig config_;
  Credentials credentials_;
};

}  // namespace zagadrix::club
