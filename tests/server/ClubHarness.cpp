/*
 * Runs zagadrix-club for tests as a child process and talks to it over loopback HTTP and FTP with
 * libcurl. ClubServer picks a port and launches "serve" with its data folder and any extra
 * arguments. Its log goes to the folder path plus ".log", and start returns once the port accepts
 * connections or the child has exited. With ZAGADRIX_CLUB_TEST_POSTGRES set, each data folder gets
 * its own new database, shared by the server and by admin commands that RunClub runs for that
 * folder. Client keeps one curl handle and its cookies across requests.
 */
#include "ClubHarness.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "club/ReplyFormat.h"

namespace zagadrix::club::test {

namespace {

// How long WaitForPort polls before giving up on a starting server.
constexpr auto kStartLimit = std::chrono::seconds(20);

// Percent-encodes every byte except ASCII letters, digits and -._~, so a space becomes %20 and
// byte 0xE9 becomes %E9. It serves the kFieldList body style; kRaw uses EncodeFormValue instead.
std::string EscapeAll(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // The cast makes bytes above 127 split into nibbles 0 to 15 for the hex table.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// The libcurl write callback appends each chunk to the std::string given as WRITEDATA and returns
// the full length, since any other count makes curl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// A static instance runs curl_global_init once during static initialisation, before any test
// creates a handle.
struct CurlInit {
  CurlInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};
const CurlInit kCurlInit;

// The admin subcommands that open the database; RunClub hands a --db only to these.
bool IsDatabaseCommand(const std::string& command) {
  for (const char* c :
       {"migrate", "refill", "chat-delete", "reset-password", "backup", "copy-to-postgresql"}) {
    if (command == c) return true;
  }
  return false;
}

}  // namespace

// Postgres mode is on when the variable is set and non-empty; otherwise no --db is passed
// anywhere.
bool UsingPostgres() {
  const char* settings = std::getenv("ZAGADRIX_CLUB_TEST_POSTGRES");
  return settings && *settings;
}

// Called only in Postgres mode, since the variable is copied into a std::string. The mutex and
// counter, together with the process id, give each call a distinct name across processes. CREATE
// DATABASE is issued on the cluster's postgres database with template0 and SQL_ASCII, so bytes are
// stored without conversion. A failure is recorded as a test failure, and the settings string is
// returned anyway.
std::string NewDatabase() {
  static std::mutex mutex;
  static int made = 0;
  std::lock_guard lock(mutex);
  const std::string cluster = std::getenv("ZAGADRIX_CLUB_TEST_POSTGRES");
  // The name is ours (process id and a counter), never outside input.
  const std::string name = "club_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
  PGconn* conn = PQconnectdb((cluster + " dbname=postgres").c_str());
  PGresult* result = PQexec(
      conn, ("CREATE DATABASE " + name + " ENCODING 'SQL_ASCII' TEMPLATE template0").c_str());
  const bool created = PQresultStatus(result) == PGRES_COMMAND_OK;
  if (!created) ADD_FAILURE() << "cannot create database " << name << ": " << PQerrorMessage(conn);
  PQclear(result);
  PQfinish(conn);
  return cluster + " dbname=" + name;
}

// Maps each data folder, made absolute and normalised, to one database. A server restarted on that
// folder and RunClub commands for it then reach the same data. The first request for a folder
// creates its database.
std::string DatabaseFor(const std::string& dataDir) {
  static std::mutex mutex;
  static std::map<std::string, std::string> databases;
  std::lock_guard lock(mutex);
  auto& settings = databases[std::filesystem::absolute(dataDir).lexically_normal().string()];
  if (settings.empty()) settings = NewDatabase();
  return settings;
}

// Joins name=value pairs with '&', encoding both sides as the chosen style requires.
std::string Body(const Fields& fields, BodyStyle style) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    if (style == BodyStyle::kRaw) {
      body += EncodeFormValue(name) + "=" + EncodeFormValue(value);
    } else {
      body += EscapeAll(name) + "=" + EscapeAll(value);
    }
  }
  return body;
}

// mkdtemp replaces the six X's in the writable buffer from pattern.data() and creates the folder.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zagadrix-club-XXXXXX").string();
  path_ = ::mkdtemp(pattern.data());
}

// Removes the whole tree and ignores errors, so the destructor never throws.
TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Binding port 0 on loopback lets the kernel pick a free port, which is read back before the
// socket closes; the server then binds that number itself.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Polls every 10 ms until kStartLimit runs out. It returns false at once when a WNOHANG wait reaps
// the exited child, and true on the first successful connect.
bool WaitForPort(int port, pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (up) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

Process::~Process() { stop(); }

// In the child, stdout and stderr append to logFile and stdin reads /dev/null, then execv replaces
// the process. argv[0] must be a path, since execv does no PATH search. _exit(127) ends a child
// whose exec failed without running the parent's exit handlers.
bool Process::start(const std::vector<std::string>& argv, const std::string& logFile) {
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ::dup2(log, 1);
    ::dup2(log, 2);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    std::vector<char*> args;
    // execv takes non-const char pointers; the strings stay alive because argv lives until exec.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  pid_ = pid;
  return true;
}

// Sends SIGTERM and waits up to 10 s, then falls back to SIGKILL and a blocking wait. The raw wait
// status is returned, and resetting pid_ makes a later stop, such as the destructor's, return -1
// without signalling.
int Process::stop() {
  if (pid_ <= 0) return -1;
  ::kill(pid_, SIGTERM);
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid_ = -1;
  return status;
}

ClubServer::ClubServer(std::string dataDir, std::vector<std::string> extra)
    : dataDir_(std::move(dataDir)), extra_(std::move(extra)) {}

// Each start chooses a new free port, so url() changes after a restart. An explicitly chosen
// database wins over the per-folder one from Postgres mode; with neither, no --db is given.
bool ClubServer::start() {
  port_ = FreePort();
  std::vector<std::string> argv = {ZAGADRIX_CLUB_PROGRAM, "serve",  "--port",
                                   std::to_string(port_), "--data", dataDir_};
  argv.insert(argv.end(), extra_.begin(), extra_.end());
  const std::string database =
      databaseChosen_ ? database_ : (UsingPostgres() ? DatabaseFor(dataDir_) : "");
  if (!database.empty()) {
    argv.push_back("--db");
    argv.push_back(database);
  }
  // The log sits beside the data folder and is appended to across restarts; log() reads it back.
  if (!process_.start(argv, dataDir_ + ".log")) return false;
  return WaitForPort(port_, process_.pid());
}

int ClubServer::stop() {
  const int status = process_.stop();
  // ZAGADRIX_CLUB_TEST_LOG=1 shows what the service logged, for looking into a failure.
  if (std::getenv("ZAGADRIX_CLUB_TEST_LOG")) std::fputs(log().c_str(), stderr);
  return status;
}

std::string ClubServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string ClubServer::log() const { return ReadFile(dataDir_ + ".log"); }

// Starts the photo-store script under bash on its own free port, pointing it at the club's /acc
// and data folder; its log is the data folder path plus ".ftp.log".
bool PhotoStore::start() {
  port_ = FreePort();
  const std::string script = std::string(ZAGADRIX_SOURCE_DIR) + "/scripts/photo-store";
  const std::string& data = club_.dataDir();
  if (!process_.start(
          {"/bin/bash", script, "--club", club_.url("/acc"), data, std::to_string(port_)},
          data + ".ftp.log")) {
    return false;
  }
  return WaitForPort(port_, process_.pid());
}

// An empty COOKIEFILE turns on curl's cookie engine without reading a file, so a cookie set by one
// reply goes out with the next request. PATH_AS_IS sends paths unnormalised, and every request
// carries the same user agent.
Client::Client(const ClubServer& server) : server_(server), curl_(curl_easy_init()) {
  curl_easy_setopt(curl_, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, 20000L);
  curl_easy_setopt(curl_, CURLOPT_USERAGENT, "KibSpecAccess");
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl_, CURLOPT_PATH_AS_IS, 1L);
}

Client::~Client() {
  curl_easy_cleanup(curl_);
  // headers_ is stored untyped and cast back to the curl_slist it was built as.
  curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

// Headers accumulate: each call appends to the list and reinstalls it for all later requests.
void Client::addHeader(const std::string& line) {
  headers_ = curl_slist_append(static_cast<curl_slist*>(headers_), line.c_str());
  curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
}

// COPYPOSTFIELDS makes curl copy the body, and status is filled in only when the transfer
// succeeds.
HttpResult Client::postBody(const std::string& path, const std::string& body) {
  HttpResult result;
  const std::string url = server_.url(path);
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl_, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &result.body);
  if (curl_easy_perform(curl_) == CURLE_OK) {
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &result.status);
  }
  return result;
}

// Any reply other than 200, including a failed transfer, becomes "<HTTP n>", so a comparison with
// "ok" or "no" fails with the status visible.
std::string Client::post(const std::string& path, const Fields& fields, BodyStyle style) {
  const HttpResult result = postBody(path, Body(fields, style));
  if (result.status != 200) return "<HTTP " + std::to_string(result.status) + ">";
  return result.body;
}

HttpResult Client::get(const std::string& path) {
  HttpResult result;
  const std::string url = server_.url(path);
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  // HTTPGET switches the shared handle back from POST, which an earlier post left set.
  curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &result.body);
  if (curl_easy_perform(curl_) == CURLE_OK) {
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &result.status);
    char* type = nullptr;
    curl_easy_getinfo(curl_, CURLINFO_CONTENT_TYPE, &type);
    if (type) result.contentType = type;
  }
  return result;
}

// Entries in curl's cookie list are Netscape lines with seven tab-separated fields. The value of
// zsid is returned, the last one if there are several, or an empty string when there is none.
std::string Client::sessionCookie() {
  curl_slist* cookies = nullptr;
  curl_easy_getinfo(curl_, CURLINFO_COOKIELIST, &cookies);
  std::string value;
  for (auto* c = cookies; c; c = c->next) {
    // Netscape format: domain, flag, path, secure, expiry, name, value (tab-separated).
    std::string line = c->data;
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, '\t');) parts.push_back(part);
    if (parts.size() == 7 && parts[5] == "zsid") value = parts[6];
  }
  curl_slist_free_all(cookies);
  return value;
}

void Client::useSessionCookie(const std::string& value) {
  // "ALL" wipes the cookie store, and CURLOPT_COOKIE then sends exactly this zsid on every later
  // request.
  curl_easy_setopt(curl_, CURLOPT_COOKIELIST, "ALL");
  const std::string cookie = "zsid=" + value;
  curl_easy_setopt(curl_, CURLOPT_COOKIE, cookie.c_str());
}

// Binds outgoing connections to the given local address, so requests can come from another
// loopback source.
void Client::useSourceAddress(const std::string& address) {
  curl_easy_setopt(curl_, CURLOPT_INTERFACE, address.c_str());
}

namespace {

// A libcurl handle signed in to the photo store as `login`, addressed at `path`.
CURL* FtpSession(int ftpPort, const FtpLogin& login, const std::string& path) {
  // Each call makes a new handle that the caller must clean up; an empty path addresses the FTP
  // root.
  const std::string url = "ftp://127.0.0.1:" + std::to_string(ftpPort) + "/" + path;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERNAME, login.nick.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, login.password.c_str());
  if (!login.sourceAddress.empty()) {
    curl_easy_setopt(curl, CURLOPT_INTERFACE, login.sourceAddress.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 20000L);
  return curl;
}

}  // namespace

int UploadPhoto(int ftpPort, const FtpLogin& login, const std::string& path,
                const std::string& data) {
  // The read callback serves data from offset in chunks the size of curl's buffer and returns 0 at
  // the end, which tells curl the upload is complete.
  struct Source {
    const std::string* data;
    size_t offset = 0;
  } source{&data};
  CURL* curl = FtpSession(ftpPort, login, path);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));
  curl_easy_setopt(curl, CURLOPT_READDATA, &source);
  curl_easy_setopt(
      curl, CURLOPT_READFUNCTION,
      +[](char* buffer, size_t size, size_t count, void* target) -> size_t {
        auto* s = static_cast<Source*>(target);
        const size_t n = std::min(size * count, s->data->size() - s->offset);
        std::copy_n(s->data->data() + s->offset, n, buffer);
        s->offset += n;
        return n;
      });
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  // The CURLcode comes back as an int, with 0 meaning success.
  return code;
}

// Sends the commands as QUOTE lines after login, with NOBODY set so that no file is transferred;
// the list is freed only after the handle is done with it.
int FtpCommands(int ftpPort, const FtpLogin& login, const std::vector<std::string>& commands) {
  curl_slist* quote = nullptr;
  for (const auto& c : commands) quote = curl_slist_append(quote, c.c_str());
  CURL* curl = FtpSession(ftpPort, login, "");
  curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  curl_slist_free_all(quote);
  return code;
}

// Runs one admin command through the shell, with input as stdin and stdout and stderr captured
// together. In Postgres mode, a database command with a --data value but no --db gets that
// folder's database appended. Returns the exit code, or -1 when the command did not exit normally,
// together with the output.
std::pair<int, std::string> RunClub(const std::vector<std::string>& args,
                                    const std::string& input) {
  TempDir scratch;
  const std::string in = scratch.path() + "/in", out = scratch.path() + "/out";
  std::ofstream(in) << input;
  std::vector<std::string> all = args;
  if (UsingPostgres() && !all.empty() && IsDatabaseCommand(all[0]) &&
      std::find(all.begin(), all.end(), "--db") == all.end()) {
    const auto data = std::find(all.begin(), all.end(), "--data");
    if (data != all.end() && data + 1 != all.end()) {
      const std::string database = DatabaseFor(*(data + 1));
      all.push_back("--db");
      all.push_back(database);
    }
  }
  std::string command = std::string(ZAGADRIX_CLUB_PROGRAM);
  // Each argument is wrapped in single quotes for the shell.
  for (const auto& a : all) command += " '" + a + "'";
  command += " <'" + in + "' >'" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out)};
}

// Reads the whole file in binary; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace zagadrix::club::test
