// The settings file "Zagadrix.ini" beside the program, and the club switches and addresses that
// the start-up document sets.
//
// The file is 16 lines of code page 1251, each ended by CR LF: odd lines are fixed comments,
// even lines hold the values (see kSettingsComments and FormatSettingsFile).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/Status.h"
#include "settings/StartupDocument.h"

namespace zagadrix {

inline constexpr int kSettingsLines = 16;
inline constexpr std::string_view kSettingsFileName = "Zagadrix.ini";
inline constexpr int kWindowSizes = 5;
inline constexpr int kNickLength = 12;
inline constexpr int kCityLength = 15;

struct TKibSettings {
  // Stored in the file.
  bool Sound = true;
  bool Music = true;
  bool Font = true;            // the game's own font
  bool ShowFontWindow = true;  // the font window at start
  int WindowSize = 1;          // 1..5
  bool Stat1 = true;           // this copy's first start has been counted
  bool Stat2 = true;           // "Мне нравится эта игра!" has been sent
  std::string ServerPath;      // records service address, protected (key kKeyLinks)
  std::string ServerNick = "Incognito";
  std::string ServerCountry = "1-001";
  std::string ServerCity = "Moscow";
  std::string ServerSex = "M";
  std::string NameOfPlayer;  // code page 1251; default "Инкогнито"
  std::string ServerStat;    // statistics service address, protected (key kKeyLinks)

  // Run-time values.
  std::string ServerPathPlain;
  std::string ServerStatPlain;
  std::string AccPath;  // account service address, protected (key kKeyAccount); empty until set
  bool TournamentOn = false;
  bool ChatOn = false;
  std::string StorePageLink;
  std::string DownloadLink;
  TStartupNews StartupNews;

  TKibSettings();
  // Sets ServerPath and its plain copy.
  void SetServerPath(std::string protected_path);
  // Sets ServerStat and its plain copy.
  void SetServerStat(std::string protected_path);
};

// The settings of the running program.
TKibSettings& Settings();

// The folder of the program file, with a trailing "/".
std::string ExeDir();

// The comment lines 1, 3, ..., 15 of the file.
extern const std::array<std::string_view, 8> kSettingsComments;

// True when a country code is a continent digit 1..6, "-" and a row number within the
// continent's table (1: 0..48, 2: 0..51, 3: 0..35, 4: 0..14, 5: 0..23, 6: 0..54).
bool ValidCountryCode(std::string_view code);

// Reads the settings file into `settings` (reset to the defaults first). A missing file, one
// of fewer than 16 lines, or a line that fails its check leaves that and every later value at
// its default; only a file read to the end consults the start-up document (fetched through
// `fetch`) for the club switches and addresses. Never fails.
void LoadSettings(TKibSettings& settings, const std::string& path, const DocumentFetcher& fetch);

// The 16 lines of the file, each ended by CR LF.
std::string FormatSettingsFile(const TKibSettings& settings);

// Writes the file atomically. On failure the old file stays and the Status says why; the
// caller shows "Не могу сохранить опции!".
Status SaveSettings(const TKibSettings& settings, const std::string& path);

// Takes the store and download links and the start-up news from a start-up document (the
// fetch made when the main window is created); a failed fetch leaves them empty.
void ApplyStartupLinks(TKibSettings& settings, const DocumentFetcher& fetch);

// The window sizes a screen of width × height offers: size 1 and 2 always, size 3 from
// 990 × 670, size 4 from 1290 × 870, size 5 from 1520 × 1020.
int LargestWindowSize(int screen_width, int screen_height);

// A stored size whose entry the screen does not offer falls back to the largest size that fits.
int FittingWindowSize(int stored_size, int screen_width, int screen_height);

}  // namespace zagadrix
