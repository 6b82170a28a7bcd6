/*
 * Loads, formats and saves the settings file and holds the process-wide TKibSettings. The file has
 * sixteen lines: eight pairs of a comment line from kSettingsComments and its value. LoadSettings
 * resets to defaults, reads the file, and applies the values in order through ApplyLines. Only
 * when every check passes does it apply the switches from a startup document obtained through the
 * fetcher. Server paths are kept both protected and decoded, and the setters keep the two in step;
 * the window size helpers map a screen size to the sizes the options list may offer.
 */
#include "settings/Settings.h"

#include <unistd.h>

#include <cctype>

#include "CipherConstants.h"
#include "ProtectedDefaults.h"
#include "base/Cp1251.h"
#include "base/Files.h"
#include "base/Lines.h"
#include "settings/ProtectedText.h"

namespace zagadrix {
namespace {

// Code page 1251 letters of the flags line.
constexpr char kYes = '\xE8';  // "и"
constexpr char kNo = '\xEB';   // "л"

// Last row of each continent's country table.
constexpr int kContinentLastRow[6] = {48, 51, 35, 14, 23, 54};

// Applies the 16 lines in order; returns false at the first check that fails.
bool ApplyLines(TKibSettings& s, const std::vector<std::string>& line) {
  // Odd lines hold the values; even lines are the comments FormatSettingsFile writes.
  const std::string& flags = line[1];
  if (flags.size() < 7) return false;
  // Any letter other than kNo turns a switch on.
  s.Sound = flags[0] != kNo;
  s.Music = flags[1] != kNo;
  s.Font = flags[2] != kNo;
  s.ShowFontWindow = flags[3] != kNo;
  // Other characters leave WindowSize at its default.
  if (flags[4] >= '1' && flags[4] <= '5') s.WindowSize = flags[4] - '0';
  // Only 'R' and 'L' set the stat flags, so the '#' written for off reads back as false.
  s.Stat1 = flags[5] == 'R';
  s.Stat2 = flags[6] == 'L';

  // Fields set before a failing check stay set, and LoadSettings then skips the startup switches.
  if (line[3].empty()) return false;
  s.SetServerPath(line[3]);
  if (line[5].empty()) return false;
  s.ServerNick = line[5].substr(0, kNickLength);
  // The line must have 5 characters to pass, but only a valid code replaces the default country.
  if (line[7].size() != 5) return false;
  if (ValidCountryCode(line[7])) s.ServerCountry = line[7];
  if (line[9].empty()) return false;
  s.ServerCity = line[9].substr(0, kCityLength);
  if (line[11].empty()) return false;
  // Only a first letter of M or W is kept; anything else becomes "M".
  s.ServerSex = (line[11][0] == 'M' || line[11][0] == 'W') ? line[11].substr(0, 1) : "M";
  s.NameOfPlayer = line[13];
  if (line[15].empty()) return false;
  s.SetServerStat(line[15]);
  return true;
}

// With no document, tournament and chat are both on and the server paths are left as they are.
void ApplyStartupSwitches(TKibSettings& s, const std::optional<std::string>& document) {
  if (!document) {
    s.TournamentOn = true;
    s.ChatOn = true;
  } else {
    const std::string& doc = *document;
    // The pause key turns the tournament off and ignores any path override.
    if (StartupHasKey(doc, "WTGamesPause")) {
      s.TournamentOn = false;
    } else {
      s.TournamentOn = true;
      if (auto path = StartupValue(doc, "WTGamesPatt")) s.SetServerPath(*path);
    }
    s.ChatOn = !StartupHasKey(doc, "CTGamesPause");
    if (auto stat = StartupValue(doc, "StatPath"); stat && !stat->empty()) s.SetServerStat(*stat);
  }
  // The account address starts from the configured one, and only a non-empty AccPath value
  // replaces it.
  s.AccPath = config::kAccountUrl;
  if (document) {
    if (auto acc = StartupValue(*document, "AccPath"); acc && !acc->empty()) s.AccPath = *acc;
  }
}

}  // namespace

// The eight comment lines, in the order of FormatSettingsFile's values.
const std::array<std::string_view, 8> kSettingsComments = {
    "<# Sound, Music, Font, Show Font Window, Window Size, Stat1, Stat2>",
    "<# Server: Path>",
    "<# Server: Nick>",
    "<# Server: Country>",
    "<# Server: City>",
    "<# Server: Sex>",
    "<# Name of Player>",
    "<# Server: Stat>",
};

// The default name is converted to code page 1251, the encoding the other stored texts use.
TKibSettings::TKibSettings() : NameOfPlayer(Utf8ToCp1251("Инкогнито")) {
  SetServerPath(config::kRecordsUrl);
  SetServerStat(config::kStatsUrl);
}

// Paths are set only through here, so the decoded copy always matches the protected one.
void TKibSettings::SetServerPath(std::string protected_path) {
  ServerPath = std::move(protected_path);
  ServerPathPlain = DecodeProtected(ServerPath, config::kKeyLinks);
}

void TKibSettings::SetServerStat(std::string protected_path) {
  ServerStat = std::move(protected_path);
  ServerStatPlain = DecodeProtected(ServerStat, config::kKeyLinks);
}

TKibSettings& Settings() {
  static TKibSettings settings;
  return settings;
}

std::string ExeDir() {
  char buffer[4096];
  // readlink does not terminate the text, so the returned length is used and one byte is left
  // spare.
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "./";
  std::string path(buffer, static_cast<std::size_t>(length));
  // The trailing slash is kept: "/usr/local/bin/app" gives "/usr/local/bin/".
  path.erase(path.find_last_of('/') + 1);
  return path;
}

bool ValidCountryCode(std::string_view code) {
  // The form is a continent digit 1..6, a dash, then three digits for the row.
  if (code.size() != 5 || code[0] < '1' || code[0] > '6' || code[1] != '-') return false;
  int row = 0;
  for (char c : code.substr(2)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    row = row * 10 + (c - '0');
  }
  // "3-035" passes because 35 is the last row for continent 3; "3-036" fails.
  return row <= kContinentLastRow[code[0] - '1'];
}

void LoadSettings(TKibSettings& settings, const std::string& path, const DocumentFetcher& fetch) {
  settings = TKibSettings();
  auto text = ReadWholeFile(path);
  // After two failed reads the defaults stay.
  if (!text) text = ReadWholeFile(path);  // one more try
  if (!text) return;
  std::vector<std::string> lines = SplitLines(*text);
  // A short file keeps the defaults; lines beyond kSettingsLines are dropped by the resize.
  if (static_cast<int>(lines.size()) < kSettingsLines) return;
  lines.resize(kSettingsLines);
  if (!ApplyLines(settings, lines)) return;
  ApplyStartupSwitches(settings, fetch ? fetch() : std::nullopt);
}

std::string FormatSettingsFile(const TKibSettings& s) {
  // The defaults are all four switches off, size 1, and '#' for both stat flags.
  std::string flags = "\xEB\xEB\xEB\xEB" "1##";
  if (s.Sound) flags[0] = kYes;
  if (s.Music) flags[1] = kYes;
  if (s.Font) flags[2] = kYes;
  if (s.ShowFontWindow) flags[3] = kYes;
  // A size outside 1..kWindowSizes keeps the '1'.
  if (s.WindowSize >= 1 && s.WindowSize <= kWindowSizes) flags[4] = static_cast<char>('0' + s.WindowSize);
  if (s.Stat1) flags[5] = 'R';
  if (s.Stat2) flags[6] = 'L';
  const std::string values[8] = {flags,         s.ServerPath, s.ServerNick,   s.ServerCountry,
                                 s.ServerCity,  s.ServerSex,  s.NameOfPlayer, s.ServerStat};
  std::string out;
  for (int i = 0; i < 8; ++i) {
    out += kSettingsComments[static_cast<std::size_t>(i)];
    // Lines end in CR LF.
    out += "\r\n";
    out += values[i];
    out += "\r\n";
  }
  return out;
}

Status SaveSettings(const TKibSettings& settings, const std::string& path) {
  return WriteFileAtomic(path, FormatSettingsFile(settings));
}

void ApplyStartupLinks(TKibSettings& settings, const DocumentFetcher& fetch) {
  const std::optional<std::string> document = fetch ? fetch() : std::nullopt;
  // With no document, the links and news stay as they were.
  if (!document) return;
  // A missing key gives an empty string, replacing the previous link.
  settings.StorePageLink = StartupValue(*document, "Google_Play_Link_Zagadrix").value_or("");
  settings.DownloadLink = StartupValue(*document, "DownLoad_Link_Zagadrix").value_or("");
  settings.StartupNews = ReadStartupNews(*document);
}

int LargestWindowSize(int screen_width, int screen_height) {
  // Each fixed size needs its own width and 20 pixels more than its height; 1366 x 768, for
  // example, gives 3.
  if (screen_width >= 1520 && screen_height >= 1020) return 5;
  if (screen_width >= 1290 && screen_height >= 870) return 4;
  if (screen_width >= 990 && screen_height >= 670) return 3;
  // Full screen is always possible, so the list always offers at least sizes 1 and 2.
  return 2;
}

int FittingWindowSize(int stored_size, int screen_width, int screen_height) {
  const int largest = LargestWindowSize(screen_width, screen_height);
  // Stored sizes below 1 give 1, and sizes above the largest give the largest: a stored 5 on 1366
  // x 768 gives 3.
  if (stored_size < 1) return 1;
  return stored_size > largest ? largest : stored_size;
}

}  // namespace zagadrix
