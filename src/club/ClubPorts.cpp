/*
 * Carries out the game's club requests for the signed-in member over the shared HTTP client. Each
 * method reads the nick, the password and other fields from club_.CurrentUser at the moment of the
 * call. It also fetches the service address from addresses_ anew, then hands both to the matching
 * club request function.
 */
#include "club/ClubPorts.h"

#include "club/Kib_UServer.h"
#include "club/UServer.h"
#include "settings/Settings.h"

namespace zagadrix::club {

std::string ClubGameRequests::AccountNick() { return club_.CurrentUser.Nick; }

bool ClubGameRequests::ReadGameTotals(TKibGame& totals) {
  const TKibUser& u = club_.CurrentUser;
  // The password travels with the nick for both the totals read and the totals save.
  return club::ReadGameTotals(http_, addresses_.Account(), u.Nick, u.Pw, totals);
}

bool ClubGameRequests::SaveGameTotals(const TKibGame& totals) {
  const TKibUser& u = club_.CurrentUser;
  return club::SaveGameTotals(http_, addresses_.Account(), u.Nick, u.Pw, totals);
}

void ClubGameRequests::SendGameStats(int rounds_since_start, bool completed) {
  club::SendGameStats(http_, addresses_.Stats(), GameId,
                      GameReportValues(rounds_since_start, completed));
}

std::optional<int> ClubGameRequests::WriteTopTenRecord(int score) {
  const TKibUser& u = club_.CurrentUser;
  // The sex character becomes a one-letter text, and Country1 goes as the country.
  const RecordEntry entry{u.Nick, u.City, u.Country1, score, std::string(1, u.Sex)};
  const WriteResult written = WriteRecord(http_, addresses_.Records(), kClubTable, entry);
  // A failed write gives no place. A successful one gives the place the records service returned.
  if (!written.Ok) return std::nullopt;
  return written.Place;
}

bool ClubGameRequests::ChangeKibs(int kibs) {
  const TKibUser& u = club_.CurrentUser;
  return club::ChangeKibs(http_, addresses_.Account(), u.Nick, kibs, u.Pw);
}

bool ClubGameRequests::ReadKibs() {
  const auto balance = club::ReadKibs(http_, addresses_.Account(), club_.CurrentUser.Nick);
  if (!balance) return false;
  // Only a successful read changes R04; after a failure the old balance stays.
  club_.CurrentUser.R04 = *balance;
  return true;
}

void ClubGameRequests::SetRatedGameRunning(bool running) { club_.RatedGameRunning = running; }

ClubGameRequests& ClubGame() {
  // Built once, keeping references to the shared client, Club() and Addresses(), which must
  // outlive it.
  static ClubGameRequests requests(SharedHttpClient(), Club(), Addresses());
  return requests;
}

void SignInAtStart() {
  SignInFromUserFile(SharedHttpClient(), Addresses().Account(), UserFilePath(ExeDir()), Club(),
                     Game().AccountState);
}

}  // namespace zagadrix::club
