// The HTTP client of the club requests: one blocking transfer at a time, cookies kept for the
// life of the client, a time-out on every transfer. libcurl does the work behind the small
// HttpTransport interface, so the request functions never see the library.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace zagadrix::club {

struct HttpRequest {
  enum class Method { kGet, kPost };
  Method method = Method::kGet;
  std::string url;
  std::string body;         // POST only: sent exactly as given
  std::string contentType;  // POST only
  std::string userAgent;    // empty: the transport's own default
  std::string accept;       // empty: no Accept header of our own
  long timeoutMs = 0;       // REQUIRES: > 0; bounds the whole transfer
};

struct HttpReply {
  long status = 0;          // the HTTP status
  std::string body;         // the reply body as received
  std::string contentType;  // empty when the service sent none
};

// One HTTP client. Implementations never throw; every failure is an empty result.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Runs one transfer. The reply when the transfer completed with a 2xx status; nothing for no
  // address, no connection, a refused connection, a time-out or any other status.
  virtual std::optional<HttpReply> Send(const HttpRequest& request) = 0;
};

// The libcurl client: one easy handle for the client's whole life, so the connection and the
// cookies (kept in memory only) are reused by every request made through it.
class CurlTransport : public HttpTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  std::optional<HttpReply> Send(const HttpRequest& request) override;

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

// The program's shared club client, made at first use and kept for the run. Every club request
// goes through it, except the photo download, which uses a client of its own.
HttpTransport& SharedHttpClient();

}  // namespace zagadrix::club
