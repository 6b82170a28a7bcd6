/*
 * Implements the club HTTP client over one libcurl easy handle. Send resets the handle, sets it up
 * from the HttpRequest, collects the body through CollectBody into an HttpReply, reads the status
 * and content type, and frees the request's header list. SharedHttpClient hands out one instance
 * kept for the run.
 */
#include "club/HttpTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace zagadrix::club {

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  // call_once runs the library's global set-up once, even when clients are built on several
  // threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl write callback: it appends each chunk to the std::string given as CURLOPT_WRITEDATA.
// Returning the full byte count tells libcurl every byte was taken; any other value would abort
// the transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace

struct CurlTransport::Handle {
  CURL* curl = nullptr;
};

CurlTransport::CurlTransport() : handle_(std::make_unique<Handle>()) {
  InitCurlOnce();
  // curl_easy_init can return null; Send then returns nothing for every request.
  handle_->curl = curl_easy_init();
}

CurlTransport::~CurlTransport() {
  if (handle_->curl) curl_easy_cleanup(handle_->curl);
}

std::optional<HttpReply> CurlTransport::Send(const HttpRequest& request) {
  CURL* curl = handle_->curl;
  if (!curl || request.url.empty()) return std::nullopt;
  // Options of an earlier request must not leak into this one; the cookies survive the reset.
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // keep cookies in memory for the run
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // A time-out of zero or less becomes 1 ms, because libcurl reads 0 as no time-out at all.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs > 0 ? request.timeoutMs : 1L);
  // Only http and https addresses are allowed.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  if (!request.userAgent.empty())
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());

  HttpReply reply;
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);

  curl_slist* headers = nullptr;
  if (!request.accept.empty())
    headers = curl_slist_append(headers, ("Accept: " + request.accept).c_str());
  if (request.method == HttpRequest::Method::kPost) {
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    // libcurl does not copy CURLOPT_POSTFIELDS, so request.body must live until curl_easy_perform
    // returns; the caller's request is held through the whole call.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  const CURLcode code = curl_easy_perform(curl);
  // The status is read even when the transfer failed; it stays 0 when no response came.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  char* type = nullptr;
  // The content-type pointer belongs to the handle, so it is copied into the reply before anything
  // else can change it.
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
  if (type) reply.contentType = type;
  // The option is cleared before the list is freed, so the handle never points into freed memory.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);

  // Redirects are not followed, so a 3xx status returns nothing, just as a 404 or a failed
  // connection does.
  if (code != CURLE_OK || reply.status < 200 || reply.status > 299) return std::nullopt;
  return reply;
}

HttpTransport& SharedHttpClient() {
  // Function-local static: built on the first call, with thread-safe initialisation since C++11,
  // and destroyed at program exit.
  static CurlTransport client;
  return client;
}

}  // namespace zagadrix::club
