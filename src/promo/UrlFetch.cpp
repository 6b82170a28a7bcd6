/*
 * Runs plain GETs through a fresh HTTP transport with a fixed time-out, decodes the built-in
 * start-up address, and binds a fetcher and an address into one closure.
 */
#include "promo/UrlFetch.h"

#include "CipherConstants.h"
#include "ProtectedDefaults.h"
#include "club/HttpTransport.h"
#include "settings/ProtectedText.h"

namespace zagadrix {

std::optional<std::string> FetchUrl(const std::string& url) {
  club::CurlTransport client;
  club::HttpRequest request;
  request.url = url;
  request.timeoutMs = kFetchTimeoutMs;
  std::optional<club::HttpReply> reply = client.Send(request);
  if (!reply) return std::nullopt;
  return std::move(reply->body);
}

std::string StartupDocumentUrl() { return DecodeProtected(config::kStartupUrl, config::kKeyLinks); }

DocumentFetcher StartupDocumentFetcher(UrlFetcher fetch, std::string url) {
  return [fetch = std::move(fetch), url = std::move(url)]() -> std::optional<std::string> {
    // An empty fetcher yields nothing instead of being called.
    if (!fetch) return std::nullopt;
    return fetch(url);
  };
}

}  // namespace zagadrix
