// The upload of a member's photo to the photo store: one file put by FTP in passive mode under
// the store's photo folder as the nick followed by ".jpg", replacing a photo of that name. The
// member signs in to the store with the own club nick and password, so that only the member
// can replace the own photo. The club's photo download address serves the same folder over
// HTTP.
#pragma once

#include <string>

#include "base/Status.h"

namespace zagadrix::club {

// Where the photo store is.
struct PhotoStoreAccess {
  std::string Host;    // "host" (port 21) or "host:port"
  std::string Folder;  // the photo folder on the store, "/" for its root
};

// The store of the installation, decoded from its protected built-in form at each call.
PhotoStoreAccess BuiltInPhotoStore();

// The store the program uploads to: BuiltInPhotoStore() unless replaced (tests replace it).
PhotoStoreAccess& PhotoStore();

// Bound of one upload: a store that does not answer never freezes the window for good.
inline constexpr long kPhotoUploadTimeoutMs = 30000;

// The FTP address of the photo of `nick`: the folder (with a "/" added when missing) and the
// nick with ".jpg", every byte of the nick outside A-Z a-z 0-9 "-" "." "_" "~" percent-encoded
// so that no nick can name another folder or file.
std::string PhotoStoreAddress(const PhotoStoreAccess& store, const std::string& nick);

// Uploads the local file `localFile` as the photo of the member `nick`, signing in to the store
// as `nick` with the member's club password `password`. Ok when the store took the whole file;
// otherwise the reason (no such file, no connection, refused sign-in or transfer, time-out),
// which never holds the password.
Status UploadPhoto(const std::string& localFile, const std::string& nick,
                   const std::string& password, const PhotoStoreAccess& store,
                   long timeoutMs = kPhotoUploadTimeoutMs);

}  // namespace zagadrix::club
