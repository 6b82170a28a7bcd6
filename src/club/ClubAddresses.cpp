/*
 * Builds the club's service addresses as functions that produce the plain address only when
 * called, and keeps the program's set. BuiltInAddresses decodes compiled-in protected values with
 * one of two keys. SettingsAddresses captures a pointer to the settings, so each call reads their
 * current fields, and the settings must outlive the result.
 */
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

ClubAddresses SettingsAddresses(const TKibSettings& settings) {
  using namespace zagadrix::config;
  const TKibSettings* s = &settings;
  return ClubAddresses{
      [s] { return DecodeProtected(s->AccPath, kKeyAccount); },
      [] { return DecodeProtected(kPhotoUrl, kKeyAccount); },
      [s] { return s->ServerPathPlain; },
      [s] { return s->ServerStatPlain; },
  };
}

ClubAddresses& Addresses() {
  // Built once, on the first call; later changes to the settings still show, because the captured
  // pointer is read at each request.
  static ClubAddresses addresses = SettingsAddresses(Settings());
  return addresses;
}

}  // namespace zagadrix::club
