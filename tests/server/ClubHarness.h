// Test harness of the club service: the real zagadrix-club process on a free loopback port
// with a fresh data folder, the real pyftpdlib photo store, and an HTTP client (libcurl) that
// keeps its session cookie like the game's shared client.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace zagadrix::club::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

// How the game sends a request body: raw (only "&", "=", "+", "%", blanks, control characters
// and bytes >= 128 escaped) or a field list (every name and value escaped).
enum class BodyStyle { kRaw, kFieldList };

std::string Body(const Fields& fields, BodyStyle style);

// A folder removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A free TCP port on 127.0.0.1 (bound and released at once).
int FreePort();
// Waits until something accepts on 127.0.0.1:port, while `pid` lives. False on time-out or exit.
bool WaitForPort(int port, pid_t pid);

// A child process with its output in a log file; stopped with SIGTERM and joined by stop() or
// the destructor.
class Process {
 public:
  Process() = default;
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  bool start(const std::vector<std::string>& argv, const std::string& logFile);
  // SIGTERM, then waits (SIGKILL after 10 s). Returns the exit status as waitpid gives it.
  int stop();
  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// The club service on a free port with `dataDir`; extra options go to "serve".
class ClubServer {
 public:
  explicit ClubServer(std::string dataDir, std::vector<std::string> extra = {});
  bool start();  // also used to start again after stop()
  int stop();    // returns the exit status
  int port() const { return port_; }
  std::string url(const std::string& path) const;
  std::string log() const;  // what the service wrote to its log so far
  const std::string& dataDir() const { return dataDir_; }
  // Serves on these PostgreSQL settings from the next start on; empty: SQLite in the data
  // folder. Without this call, the backend of UsingPostgres() (the data folder's database).
  void useDatabase(std::string settings) {
    database_ = std::move(settings);
    databaseChosen_ = true;
  }
  pid_t pid() const { return process_.pid(); }

 private:
  std::string dataDir_;
  std::vector<std::string> extra_;
  std::string database_;
  bool databaseChosen_ = false;
  int port_ = 0;
  Process process_;
};

// The photo store (scripts/photo-store: pyftpdlib) writing into the club's data folder's
// photos/ and checking sign-ins with `club`'s account service. Start `club` first, with
// "--trusted-proxy 127.0.0.1" for it to count the FTP client's address in failed sign-ins.
class PhotoStore {
 public:
  explicit PhotoStore(const ClubServer& club) : club_(club) {}
  bool start();
  int port() const { return port_; }

 private:
  const ClubServer& club_;
  int port_ = 0;
  Process process_;
};

struct HttpResult {
  long status = 0;  // 0 when the transfer failed
  std::string body;
  std::string contentType;
};

// One HTTP client with its own cookie store, like one running game.
class Client {
 public:
  explicit Client(const ClubServer& server);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  HttpResult postBody(const std::string& path, const std::string& body);
  // The reply body of a POST; "<HTTP n>" for any status but 200.
  std::string post(const std::string& path, const Fields& fields,
                   BodyStyle style = BodyStyle::kRaw);
  HttpResult get(const std::string& path);
  // The session cookie the service set, or empty; and a way to send a chosen one instead.
  std::string sessionCookie();
  void useSessionCookie(const std::string& value);
  // Connects from this loopback address (such as "127.0.0.2"), so that the service sees
  // another sender.
  void useSourceAddress(const std::string& address);
  // Sends this header line ("Name: value") with every request from now on.
  void addHeader(const std::string& line);

 private:
  const ClubServer& server_;
  void* curl_;
  void* headers_ = nullptr;
};

// An FTP sign-in to the photo store: a member's nick and password, from a loopback address
// (empty: the default one).
struct FtpLogin {
  std::string nick;
  std::string password;
  std::string sourceAddress;
};

// Uploads `data` as `path` (relative to the store's root) to the photo store. libcurl's result:
// CURLE_OK when the store took it, CURLE_LOGIN_DENIED for a refused sign-in, another error for a
// refused transfer.
int UploadPhoto(int ftpPort, const FtpLogin& login, const std::string& path,
                const std::string& data);
// Signs in and sends the FTP commands `commands` (such as {"DELE a.jpg"}) in order. libcurl's
// result: CURLE_OK when the store accepted all of them, CURLE_QUOTE_ERROR when it refused one.
int FtpCommands(int ftpPort, const FtpLogin& login, const std::vector<std::string>& commands);

// The backend the service tests run on: SQLite in the data folder, or, when
// ZAGADRIX_CLUB_TEST_POSTGRES holds the connection settings of a PostgreSQL cluster (see
// scripts/test-postgres), a fresh PostgreSQL database for each data folder.
bool UsingPostgres();
// The connection settings of the PostgreSQL database that belongs to `dataDir`, created on
// first use. Only with UsingPostgres().
std::string DatabaseFor(const std::string& dataDir);
// The connection settings of a new empty PostgreSQL database. Only with UsingPostgres().
std::string NewDatabase();

// Runs zagadrix-club with `args`, `input` on its standard input; exit code and output. On
// PostgreSQL, a database command with "--data DIR" and no "--db" gets DIR's database.
std::pair<int, std::string> RunClub(const std::vector<std::string>& args,
                                    const std::string& input = "");

std::string ReadFile(const std::string& path);

}  // namespace zagadrix::club::test
