// The start-up document: a small UTF-8 text on the club's web server, read by keys. It can
// switch the tournament and the chat off, replace service addresses, carry download links,
// a start-up news item and the list of adverts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zagadrix {

// Fetches the document body; nothing when the fetch failed (no connection, HTTP error).
using DocumentFetcher = std::function<std::optional<std::string>()>;

// The value of a key with a value: the one character after the key is a separator and is
// skipped; the value runs up to (not including) the next "#" or the end of the text.
// Nothing when the key does not occur. The first occurrence counts; keys are case-sensitive.
std::optional<std::string> StartupValue(std::string_view document, std::string_view key);

// True when the key occurs anywhere in the document.
bool StartupHasKey(std::string_view document, std::string_view key);

struct TStartupNews {
  bool Show = false;  // the flag field is exactly "Y"
  std::string Text1, Text2, Text3;  // code page 1251
};

// The news of key "NewsZagadrix4.1": flag, "#", text 1, "#", text 2, "#", text 3, "#".
TStartupNews ReadStartupNews(std::string_view document);

// One advert of the advertising window.
struct TAdvert {
  std::string Picture;  // address of its PNG
  std::string Name;     // caption of its button, code page 1251
  std::string Link;     // page it opens
};

// The advert count after "SecAdv0000=": exactly three digits; nothing when the key is absent
// or the three characters are not all digits.
std::optional<int> AdvertCount(std::string_view document);

// Advert nnn (1..999): values after "SecAdv" + nnn + "I=", "N=", "L=" up to the first "##".
TAdvert ReadAdvert(std::string_view document, int number);

}  // namespace zagadrix
