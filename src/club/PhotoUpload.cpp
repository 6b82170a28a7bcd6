/*
 * Puts a member's photo on the photo store by FTP with libcurl. BuiltInPhotoStore decodes the host
 * and folder from protected constants. PhotoStore keeps one process-wide copy of them that callers
 * may replace. PhotoStoreAddress turns a store and a nick into the ftp address the upload writes
 * to. UploadPhoto checks the host, opens and sizes the local file, then streams it through
 * ReadFromFile in one passive-mode transfer signed in as the nick, turning any libcurl failure
 * into a Status that carries libcurl's message.
 */
#include "club/PhotoUpload.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

#include "CipherConstants.h"
#include "ProtectedDefaults.h"
#include "settings/ProtectedText.h"

namespace zagadrix::club {

namespace {

// Letters, digits and "-", ".", "_", "~" pass unescaped; every other byte is escaped by
// PercentEncoded, including each byte of a code page 1251 letter.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Turns the nick into a single file-name segment: "a b" becomes "a%20b" and "x/y" becomes "x%2Fy",
// so no byte of the nick can act as a path separator in the address.
std::string PercentEncoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// These deleters let unique_ptr close the file and release the curl handle on every return path of
// UploadPhoto.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct CurlCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// libcurl's read callback receives the FILE* set as CURLOPT_READDATA and returns the number of
// items read; a return of 0 at the end of the file ends the upload.
size_t ReadFromFile(char* buffer, size_t size, size_t count, void* file) {
  return std::fread(buffer, size, count, static_cast<std::FILE*>(file));
}

}  // namespace

PhotoStoreAccess BuiltInPhotoStore() {
  using namespace config;
  return {DecodeProtected(kPhotoStoreHost, kKeyAccount),
          DecodeProtected(kPhotoStoreFolder, kKeyAccount)};
}

// Built from BuiltInPhotoStore on the first call only. Later calls return the same object, so an
// assignment through the reference changes every later upload that passes PhotoStore().
PhotoStoreAccess& PhotoStore() {
  static PhotoStoreAccess store = BuiltInPhotoStore();
  return store;
}

std::string PhotoStoreAddress(const PhotoStoreAccess& store, const std::string& nick) {
  std::string folder = store.Folder;
  if (folder.empty() || folder.front() != '/') folder.insert(folder.begin(), '/');
  if (folder.back() != '/') folder += '/';
  // Port 21 unless the host names another one.
  const std::string host =
      store.Host.find(':') == std::string::npos ? store.Host + ":21" : store.Host;
  return "ftp://" + host + folder + PercentEncoded(nick) + ".jpg";
}

Status UploadPhoto(const std::string& localFile, const std::string& nick,
                   const std::string& password, const PhotoStoreAccess& store, long timeoutMs) {
  // A host holding "/", "@", "?", "#" or a blank could carry a path, credentials or a query into
  // the address, so it is refused before any file is opened.
  if (store.Host.empty() || store.Host.find_first_of("/@?# ") != std::string::npos) {
    return Status::Error("photo store: no usable host");
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(localFile.c_str(), "rb"));
  if (!file) return Status::Error("photo store: cannot open the photo file");
  // The size comes from seeking to the end and reading the position; the seek back to the start
  // lets the transfer read from the first byte.
  std::fseek(file.get(), 0, SEEK_END);
  const long size = std::ftell(file.get());
  std::fseek(file.get(), 0, SEEK_SET);
  // ftell gives -1 when it cannot tell the position.
  if (size < 0) return Status::Error("photo store: cannot read the photo file");

  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (!curl) return Status::Error("photo store: no FTP client");
  const std::string url = PhotoStoreAddress(store, nick);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Restricts the handle to ftp, so the address cannot lead to another protocol.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  // The store's user is the nick itself, byte for byte (not percent-encoded like the file name).
  curl_easy_setopt(c, CURLOPT_USERNAME, nick.c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
  // Passive mode: the client opens the data connection (EPSV, then PASV).
  curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);
  curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
  curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadFromFile);
  curl_easy_setopt(c, CURLOPT_READDATA, file.get());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  // With NOSIGNAL set, libcurl does not use signals for its time-outs, which keeps the time-out
  // usable outside the main thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Blocks until the whole file is sent, the store refuses, or timeoutMs passes.
  const CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    return Status::Error(std::string("photo store: ") + curl_easy_strerror(code));
  }
  return Status::Ok();
}

}  // namespace zagadrix::club
