// The club requests a game makes, for the game rules: the signed-in member's totals, the world
// statistics report of a game left, the club's World Top Ten record with its Kibs bonus. The
// member is club.CurrentUser; the addresses are read at each request.
#pragma once

#include "club/ClubAddresses.h"
#include "club/HttpTransport.h"
#include "club/UUsers.h"
#include "game/GamePorts.h"

namespace zagadrix::club {

class ClubGameRequests : public ClubGameService {
 public:
  ClubGameRequests(HttpTransport& http, TClubState& club, const ClubAddresses& addresses)
      : http_(http), club_(club), addresses_(addresses) {}

  std::string AccountNick() override;
  bool ReadGameTotals(TKibGame& totals) override;
  bool SaveGameTotals(const TKibGame& totals) override;
  // Reports the game to world statistics for GameId.
  void SendGameStats(int rounds_since_start, bool completed) override;
  // Writes the score to the club table under the member's nick, city, country short name and
  // sex.
  std::optional<int> WriteTopTenRecord(int score) override;
  // Credits the member's own account (with the password).
  bool ChangeKibs(int kibs) override;
  // Reads the member's balance into CurrentUser.R04.
  bool ReadKibs() override;
  void SetRatedGameRunning(bool running) override;

 private:
  HttpTransport& http_;
  TClubState& club_;
  const ClubAddresses& addresses_;
};

// The program's instance: the shared client, Club() and Addresses().
ClubGameRequests& ClubGame();

// The sign-in of a remembered account at the first paint: SignInFromUserFile with the user file
// in the parent of the program's folder, the shared client, Club() and Game().AccountState.
void SignInAtStart();

}  // namespace zagadrix::club
