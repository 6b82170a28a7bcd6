// Plain HTTP GETs of the promotion windows: the start-up document and the advert pictures.
// Each fetch uses a fresh client in its default state, as the adverts need.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "settings/StartupDocument.h"

namespace zagadrix {

// Fetches one address; the body of a 2xx reply, nothing on any failure.
using UrlFetcher = std::function<std::optional<std::string>(const std::string& url)>;

// A generous bound for fetches that have no time-out of their own, so that a dead server never
// freezes a window for good.
inline constexpr long kFetchTimeoutMs = 15000;

// GET with a fresh HTTP client.
std::optional<std::string> FetchUrl(const std::string& url);

// The plain address of the start-up document (built in, protected).
std::string StartupDocumentUrl();

// Fetches the start-up document from `url` through `fetch`.
DocumentFetcher StartupDocumentFetcher(UrlFetcher fetch = FetchUrl,
                                       std::string url = StartupDocumentUrl());

}  // namespace zagadrix
