#include "club/ClubAddresses.h"

#include "CipherConstants.h"
#include "ProtectedDefaults.h"
#include "settings/ProtectedText.h"

namespace zagadrix::club {

ClubAddresses BuiltInAddresses() {
  using namespace zagadrix::config;
  return ClubAddresses{
      [] { return DecodeProtected(kAccountUrl, kKeyAccount); },
      [] { return DecodeProtected(kPhotoUrl, kKeyAccount); },
      [] { return DecodeProtected(kRecordsUrl, kKeyLinks); },
      [] { return DecodeProtected(kStatsUrl, kKeyLinks); },
  };
}

ClubAddresses& Addresses() {
  static ClubAddresses addresses = BuiltInAddresses();
  return addresses;
}

}  // namespace zagadrix::club
