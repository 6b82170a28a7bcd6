/*
 * Serves the club over HTTP with cpp-httplib. Serve prepares the data folder, opens the store,
 * builds ClubRules and a Routes object, configures the library's thread pool, timeouts and size
 * limit, binds, raises the listen backlog and then blocks in the accept loop. A separate thread
 * waits for SIGTERM or SIGINT and stops the server. Routes sends the three POST services to
 * ClubRules after parsing their form bodies and replies in windows-1251 text. Its GET routes read
 * the start-up document, member photos and advert pictures from the DataDir on every request, and
 * it also serves two fixed HTML pages.
 */
#include "http/ClubServer.h"

#include <fcntl.h>
// The library listens with a queue of 5 by default: a burst of players connecting at once would
// overflow it, and the kernel then drops their connection attempts, which retry only after a
// second. The kernel caps the queue at net.core.somaxconn.
#define CPPHTTPLIB_LISTEN_BACKLOG 1024
#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <thread>

#include "base/Files.h"
#include "club/ReplyFormat.h"
#include "http/FormBody.h"
#include "rules/TextChecks.h"
#include "store/OpenStore.h"

namespace zagadrix::club {

namespace {

// The session cookie is read by CookieValue on every POST and set by post when ClubRules issues a
// new session.
constexpr char kSessionCookie[] = "zsid";
// Used both as the library's payload cap and as post's own size check.
constexpr std::size_t kLongestBody = 8192;
constexpr off_t kLongestPicture = 2 * 1024 * 1024;
constexpr int kBacklog = 1024;
// Service replies are windows-1251, whereas the start-up document and the HTML pages are UTF-8.
constexpr char kReplyType[] = "text/plain; charset=windows-1251";

enum class Service { kAccount, kRecords, kStats };

// One log line on standard error; control characters are shown as "?" so that nothing a
// client sends can forge a line.
void Log(const std::string& line) {
  std::string clean = line;
  for (char& c : clean) {
    // Bytes from 0x80 upward are kept, so non-ASCII text in a line still shows.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  std::fprintf(stderr, "zagadrix-club: %s\n", clean.c_str());
}

// Splits the Cookie header at ';' and strips leading spaces: "a=1; zsid=abc" gives "abc". A
// missing cookie or "zsid=" with nothing after it gives "".
std::string CookieValue(const httplib::Request& req, std::string_view name) {
  const std::string header = req.get_header_value("Cookie");
  std::size_t pos = 0;
  while (pos < header.size()) {
    auto end = header.find(';', pos);
    if (end == std::string::npos) end = header.size();
    std::string_view pair(header.data() + pos, end - pos);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
        pair[name.size()] == '=') {
      return std::string(pair.substr(name.size() + 1));
    }
    pos = end + 1;
  }
  return "";
}

// A regular file of at most kLongestPicture bytes, read without following a symbolic link.
std::optional<std::string> ReadPicture(const std::string& path) {
  // O_NOFOLLOW makes open fail on a symbolic link, and the fstat checks then reject anything that
  // is not a regular file or is over 2 MiB.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  std::optional<std::string> data;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLongestPicture) {
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      // A read error or an early end leaves done short of the size, so no data is returned.
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // An empty file yields an empty string, which both the JPEG and the PNG checks reject.
    if (done == bytes.size()) data = std::move(bytes);
  }
  ::close(fd);
  return data;
}

bool IsJpeg(const std::string& data) {
  // Requires more than three bytes, starting with the three bytes that open a JPEG stream.
  return data.size() > 3 && static_cast<unsigned char>(data[0]) == 0xFF &&
         static_cast<unsigned char>(data[1]) == 0xD8 && static_cast<unsigned char>(data[2]) == 0xFF;
}

// rfind at position 0 only tests whether the data starts with the PNG signature.
bool IsPng(const std::string& data) { return data.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

constexpr char kRefillPage[] =
    "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
    "<title>Пополнение счёта</title></head><body>\n"
    "<h1>Клуб «Велория»: пополнение счёта</h1>\n"
    "<p>Кибы зачисляет администратор клуба после оплаты. Вставьте в комментарий к платежу "
    "текст из буфера обмена (ваш ник и «Пополнение счёта»).</p>\n"
    "<p>В случае оплаты Кибы поступят на счёт в течение суток.</p>\n"
    "</body></html>\n";

constexpr char kHomePage[] =
    "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
    "<title>Клуб «Велория»</title></head><body>\n"
    "<h1>Клуб «Велория»</h1>\n<p>Игровой клуб игры «Загадрикс».</p>\n</body></html>\n";

// Holds references to the rules and the data folder; Serve creates both before the server and
// keeps them alive until after it.
class Routes {
 public:
  Routes(ClubRules& rules, const DataDir& dir, std::vector<std::string> trustedProxies)
      : rules_(rules), dir_(dir), trustedProxies_(std::move(trustedProxies)) {}

  void install(httplib::Server& svr) {
    svr.Post("/acc", [this](const auto& req, auto& res) { post(req, res, Service::kAccount); });
    svr.Post("/records", [this](const auto& req, auto& res) { post(req, res, Service::kRecords); });
    svr.Post("/stats", [this](const auto& req, auto& res) { post(req, res, Service::kStats); });
    svr.Get("/startup.txt", [this](const auto&, auto& res) { startup(res); });
    // The photo pattern accepts any name without a slash, so photo() narrows it further. The
    // advert pattern already limits names to 1 to 40 letters, digits, '_' or '-'.
    svr.Get(R"(/photos/([^/]*)\.jpg)", [this](const auto& req, auto& res) { photo(req, res); });
    svr.Get(R"(/adverts/([A-Za-z0-9_-]{1,40}\.png))",
            [this](const auto& req, auto& res) { advert(req, res); });
    // Any path starting with /refill gets the same static page.
    svr.Get(R"(/refill.*)", [](const auto&, auto& res) {
      res.set_content(kRefillPage, "text/html; charset=utf-8");
    });
    svr.Get("/",
            [](const auto&, auto& res) { res.set_content(kHomePage, "text/html; charset=utf-8"); });
  }

 private:
  // The player's address: the peer's, or, when the peer is a trusted reverse proxy, the one
  // the proxy names in X-Real-IP. Nobody else can choose the address that the per-address
  // limits (sign-in slow-down, chat pause) count.
  std::string clientAddress(const httplib::Request& req) const {
    // A peer outside the list of trusted proxies is always used as is. For a listed proxy,
    // X-Real-IP is accepted only when it is non-empty, at most 45 characters and made of hex
    // digits, '.' and ':'; otherwise the proxy's own address is used.
    if (std::find(trustedProxies_.begin(), trustedProxies_.end(), req.remote_addr) ==
        trustedProxies_.end()) {
      return req.remote_addr;
    }
    const std::string named = req.get_header_value("X-Real-IP");
    const bool plain =
        !named.empty() && named.size() <= 45 && std::all_of(named.begin(), named.end(), [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c)) || c == '.' || c == ':';
        });
    return plain ? named : req.remote_addr;
  }

  void post(const httplib::Request& req, httplib::Response& res, Service service) {
    // The context carries the client address, the session cookie (empty when absent) and the
    // current Unix time.
    RequestContext context{clientAddress(req), CookieValue(req, kSessionCookie),
                           static_cast<std::int64_t>(std::time(nullptr))};
    std::string_view body = req.body;
    // The records write ends its last value with "*".
    if (service == Service::kRecords && !body.empty() && body.back() == kRecordBodyEnd) {
      body.remove_suffix(1);
    }
    const auto fields = FormFields::Parse(body);
    Reply reply;
    // Checks run in order: an over-long body, then an unparsable one, then the service; only a
    // well-formed body reaches ClubRules.
    if (body.size() > kLongestBody) {
      reply = Reply{"no", "", "body too long"};
    } else if (!fields) {
      reply = Reply{"no", "", "malformed form body"};
    } else if (service == Service::kAccount) {
      reply = rules_.account(*fields, context);
    } else if (service == Service::kRecords) {
      reply = rules_.records(*fields, context);
    } else {
      reply = rules_.stats(*fields, context);
    }
    // Refusals are logged through Log, which strips control characters, yet the reply body is
    // still sent.
    if (!reply.refusal.empty())
      Log(context.address + " " + req.path + " refused: " + reply.refusal);
    if (!reply.newSession.empty()) {
      // The cookie lasts 30 days, 2592000 seconds, and is kept from scripts and cross-site
      // requests.
      res.set_header("Set-Cookie", std::string(kSessionCookie) + "=" + reply.newSession +
                                       "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
                                       std::to_string(30 * 24 * 3600));
    }
    // Service replies depend on the session and the current time, so none may be cached.
    res.set_header("Cache-Control", "no-store");
    res.set_content(reply.body, kReplyType);
  }

  void startup(httplib::Response& res) {
    // The file is read on each request, so a document replaced by the admin command is served at
    // once without a restart.
    const auto doc = ReadWholeFile(dir_.startupDocument());
    if (!doc) {
      res.status = 404;
      return;
    }
    res.set_header("Cache-Control", "no-cache");
    res.set_content(*doc, "text/plain; charset=utf-8");
  }

  void photo(const httplib::Request& req, httplib::Response& res) {
    const std::string nick = req.matches[1];
    // Only a valid nick names a file, so no request can reach outside the photos folder.
    const auto data =
        IsAccountNick(nick) ? ReadPicture(dir_.photos() + "/" + nick + ".jpg") : std::nullopt;
    // A file that does not start like a JPEG is answered as missing too.
    if (!data || !IsJpeg(*data)) {
      res.status = 404;
      return;
    }
    res.set_header("Cache-Control", "no-cache");
    res.set_content(*data, "image/jpeg");
  }

  void advert(const httplib::Request& req, httplib::Response& res) {
    // The route pattern has already limited the name to a plain file name, and ReadPicture refuses
    // links and files over 2 MiB.
    const auto data = ReadPicture(dir_.adverts() + "/" + std::string(req.matches[1]));
    if (!data || !IsPng(*data)) {
      res.status = 404;
      return;
    }
    res.set_content(*data, "image/png");
  }

  ClubRules& rules_;
  const DataDir& dir_;
  std::vector<std::string> trustedProxies_;
};

int DefaultThreads() {
  // Every open keep-alive connection holds a worker, so the pool is sized for connections
  // rather than for cores; the work per request is small.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // 32 workers per core, clamped to 64..512: one core gives 64, four cores give 128, and 32 cores
  // give 1024, cut to 512.
  return static_cast<int>(std::clamp(cores * 32u, 64u, 512u));
}

}  // namespace

int Serve(const ServeOptions& options) {
  // Signals are taken by one thread with sigwait; every other thread (made below) blocks them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  // The mask is set before any thread exists, so the pool and the waiter inherit it and only
  // sigwait receives these signals.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  const DataDir dir(options.dataDir);
  // A wildcard listen address has no use inside links, so the default public address uses the
  // loopback address in its place.
  const std::string host = options.listen == "0.0.0.0" ? "127.0.0.1" : options.listen;
  const std::string publicUrl = options.publicUrl.empty()
                                    ? "http://" + host + ":" + std::to_string(options.port)
                                    : options.publicUrl;
  // The folder and its defaults must exist before the store is opened, since the SQLite file lives
  // there.
  if (Status s = dir.prepare(publicUrl); !s.ok()) {
    Log("data folder: " + s.reason());
    return 1;
  }
  const StorePlace place{options.dataDir, options.database, options.databaseConnections};
  std::string error;
  auto store = OpenClubStore(place, error);
  if (!store) {
    Log("database " + place.describe() + ": " + error);
    return 1;
  }
  // The SQLite file is made readable and writable by its owner only.
  if (!place.postgres()) ::chmod(dir.database().c_str(), 0600);
  ClubRules rules(*store, options.rules);
  Routes routes(rules, dir, options.trustedProxies);

  httplib::Server svr;
  const int threads = options.threads > 0 ? options.threads : DefaultThreads();
  // The library calls this factory for its task queue, so the pool size is fixed at `threads`
  // workers.
  svr.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  svr.set_tcp_nodelay(true);
  // Idle keep-alive connections close after 2 seconds, and each connection serves at most 1000
  // requests. A read or write that stalls for 5 seconds drops the connection, which frees its
  // worker.
  svr.set_keep_alive_max_count(1000);
  svr.set_keep_alive_timeout(2);
  svr.set_read_timeout(5, 0);
  svr.set_write_timeout(5, 0);
  svr.set_payload_max_length(kLongestBody);
  std::atomic<int> listenFd{-1};
  // The callback records the socket it is given, so the listening socket can be found after
  // binding.
  svr.set_socket_options([&listenFd](int sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenFd = sock;
  });
  // An exception in a handler is logged with the peer and the path, and answered with status 500
  // and "no".
  svr.set_exception_handler([](const auto& req, auto& res, std::exception_ptr) {
    Log(req.remote_addr + " " + req.path + ": internal error");
    res.status = 500;
    res.set_content("no", kReplyType);
  });
  svr.set_error_handler([](const auto&, auto& res) {
    // Error replies the handlers left empty still get the "no" body clients expect.
    if (res.body.empty()) res.set_content("no", kReplyType);
  });
  routes.install(svr);

  // Binding apart from listening leaves room to raise the backlog before the accept loop starts.
  if (!svr.bind_to_port(options.listen, options.port)) {
    Log("cannot listen on " + options.listen + ":" + std::to_string(options.port));
    return 1;
  }
  // The library listens with a tiny backlog; a second listen() only raises it.
  if (listenFd >= 0) ::listen(listenFd, kBacklog);

  std::atomic<bool> signalled{false}, finished{false};
  // The waiter is the only thread that takes the blocked signals. It polls every 5 ms until the
  // server runs, then stops it, or gives up once the loop has finished on its own.
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    signalled = true;
    // A signal may come before the accept loop runs; stop() only acts once it does.
    while (!finished) {
      if (svr.is_running()) {
        svr.stop();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  Log("serving " + dir.root() + " on " + options.listen + ":" + std::to_string(options.port) +
      " with " + std::to_string(threads) + " workers, database " + place.describe());
  // Blocks until stop() ends the accept loop.
  svr.listen_after_bind();
  finished = true;
  // If the loop ended without a signal, the waiter is still in sigwait; sending it SIGTERM, which
  // is blocked and so waits for sigwait, lets it see finished and exit before join.
  if (!signalled) pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  Log("stopped");
  return 0;
}

}  // namespace zagadrix::club
