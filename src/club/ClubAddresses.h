// Where the club's services are. Each address is turned into its plain form at the moment of a
// request and not kept: the account and photo addresses from their protected form, the records
// and statistics addresses from the plain copies the settings keep.
#pragma once

#include <functional>
#include <string>

#include "settings/Settings.h"

namespace zagadrix::club {

struct ClubAddresses {
  std::function<std::string()> Account;  // the account service
  std::function<std::string()> Photos;   // the photo download folder, ending with "/"
  std::function<std::string()> Records;  // the records service (World Top Ten and chat)
  std::function<std::string()> Stats;    // the statistics service
};

// The built-in addresses, each decoded from its protected form at every call.
ClubAddresses BuiltInAddresses();

// The addresses the settings hold: the account address decoded from AccPath (no address while
// AccPath is empty), the plain copies of ServerPath and ServerStat, the built-in photo address.
ClubAddresses SettingsAddresses(const TKibSettings& settings);

// The program's addresses: SettingsAddresses of Settings().
ClubAddresses& Addresses();

}  // namespace zagadrix::club
