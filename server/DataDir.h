// The club's data folder: the SQLite database, the photos folder (which the photo store writes
// into), the start-up document and the advert pictures. Missing parts are made with defaults.
#pragma once

#include <string>

#include "base/Status.h"

namespace zagadrix::club {

class DataDir {
 public:
  explicit DataDir(std::string root) : root_(std::move(root)) {}

  const std::string& root() const { return root_; }
  std::string database() const { return root_ + "/club.sqlite"; }
  std::string photos() const { return root_ + "/photos"; }
  std::string startupDocument() const { return root_ + "/startup.txt"; }
  std::string adverts() const { return root_ + "/adverts"; }

  // Creates the folder, the photos and adverts folders, the default start-up document (with
  // the service addresses under `baseUrl`, such as "http://127.0.0.1:47373") and the advert
  // pictures, each only when missing. Existing files are never touched.
  Status prepare(const std::string& baseUrl) const;

 private:
  std::string root_;
};

// The default start-up document: the tournament and the chat on, the service addresses under
// `baseUrl` in protected form, the start-up news switched off, and six adverts whose pictures
// the service serves under /adverts/. UTF-8 text.
std::string DefaultStartupDocument(const std::string& baseUrl);

// Number of adverts in the default document, and the file name of advert `n` (1-based).
inline constexpr int kDefaultAdverts = 6;
std::string AdvertFileName(int n);

// A small placeholder advert picture (PNG, 48 x 48) for advert `n`, drawn by our own code.
std::string AdvertPicture(int n);

}  // namespace zagadrix::club
