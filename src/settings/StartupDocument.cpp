/*
 * Reads values out of the start-up document by plain substring search, taking the first occurrence
 * of each key. StartupValue and ReadStartupNews split on a single "#". The advert readers build
 * keys from "SecAdv", three digits and a field letter, and cut at "##". A missing key gives
 * nothing or empty fields rather than an error. News texts and advert names are turned from UTF-8
 * into code page 1251, while pictures and links are kept as they are.
 */
#include "settings/StartupDocument.h"

#include <cctype>
#include <cstdio>

#include "base/Cp1251.h"

namespace zagadrix {
namespace {

// The text after `key` up to `terminator` (or the end); nothing when the key is absent.
std::optional<std::string> ValueAfter(std::string_view document, std::string_view key,
                                      std::size_t skip, std::string_view terminator) {
  const auto at = document.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  // The start is clamped to the text size: a key at the very end of the document, with no
  // separator after it, yields an empty value instead of a substr past the end.
  const std::size_t start = std::min(document.size(), at + key.size() + skip);
  const auto end = document.find(terminator, start);
  // With no terminator found, npos as the length takes the rest of the text.
  return std::string(document.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string AdvertKey(int number, char field) {
  char key[16];
  // %03d pads the number to three digits, so number 7 with field 'N' gives "SecAdv007N=".
  std::snprintf(key, sizeof key, "SecAdv%03d%c=", number, field);
  return key;
}

}  // namespace

std::optional<std::string> StartupValue(std::string_view document, std::string_view key) {
  return ValueAfter(document, key, 1, "#");
}

bool StartupHasKey(std::string_view document, std::string_view key) {
  return document.find(key) != std::string_view::npos;
}

TStartupNews ReadStartupNews(std::string_view document) {
  TStartupNews news;
  const auto at = document.find("NewsZagadrix4.1");
  if (at == std::string_view::npos) return news;
  std::size_t pos = std::min(document.size(), at + std::string_view("NewsZagadrix4.1").size() + 1);
  std::string fields[4];
  for (std::string& field : fields) {
    const auto end = document.find('#', pos);
    field = std::string(document.substr(pos, end == std::string_view::npos ? end : end - pos));
    // A missing "#" moves pos to the end, so that field takes the rest and every later field comes
    // out empty.
    pos = end == std::string_view::npos ? document.size() : end + 1;
  }
  news.Show = fields[0] == "Y";
  news.Text1 = Utf8ToCp1251(fields[1]);
  news.Text2 = Utf8ToCp1251(fields[2]);
  news.Text3 = Utf8ToCp1251(fields[3]);
  return news;
}

std::optional<int> AdvertCount(std::string_view document) {
  constexpr std::string_view kKey = "SecAdv0000=";
  const auto at = document.find(kKey);
  if (at == std::string_view::npos) return std::nullopt;
  // Near the end of the text substr returns fewer than three characters, which the size check
  // turns into nothing.
  const std::string_view digits = document.substr(at + kKey.size(), 3);
  if (digits.size() != 3) return std::nullopt;
  int count = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Decimal accumulation, for example "012" gives 0, then 1, then 12.
    count = count * 10 + (c - '0');
  }
  return count;
}

TAdvert ReadAdvert(std::string_view document, int number) {
  TAdvert advert;
  advert.Picture = ValueAfter(document, AdvertKey(number, 'I'), 0, "##").value_or("");
  advert.Name = Utf8ToCp1251(ValueAfter(document, AdvertKey(number, 'N'), 0, "##").value_or(""));
  advert.Link = ValueAfter(document, AdvertKey(number, 'L'), 0, "##").value_or("");
  return advert;
}

}  // namespace zagadrix
