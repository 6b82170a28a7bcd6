// The countries of the club: six continents, each with its own table of rows (row 0 "Unknown"
// everywhere), the English name shown in lists and the short name that travels to the club
// service, and the five-character country code "C-NNN" (continent digit, "-", three-digit row)
// that accounts, the passport and the records carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zagadrix::club {

inline constexpr int kContinentCount = 6;
// The rows of the largest continent (Africa); the size of a picker's flag pictures.
inline constexpr int kMostCountryRows = 55;
// Russia, the default of the passport and of a new account.
inline constexpr std::string_view kDefaultCountryCode = "1-001";
inline constexpr std::string_view kDefaultCountryName = "Russia";

struct CountryName {
  std::string English;  // as shown in the country list
  std::string Short;    // at most 15 characters, no blank, no "&"
};

// The number of rows of continent 1..6 (row 0 included); 0 for any other number.
int ContinentRows(int continent);

// The continent's name in the lists (Russian, code page 1251) and in English; empty texts for
// a number outside 1..6.
std::string ContinentName(int continent);
std::string ContinentEnglishName(int continent);

// The names of a row. A row past the continent's last one, or a continent outside 1..6, gives
// the names of row 0 ("Unknown", "Unknown").
CountryName CountryNames(int continent, int row);

// The code of a continent and row: "C-NNN" with the row in three digits ("1-001", "6-054").
std::string CountryCode(int continent, int row);

// True when the code has five characters, a continent digit "1"–"6", a "-" and three digits
// that name one of that continent's rows.
bool IsValidCountryCode(std::string_view code);

// The continent of a code: the number in its first character, when it is "1"–"6".
std::optional<int> CodeContinent(std::string_view code);
// The row of a code: the number in its characters 3 to 5, when all three are digits (it may lie
// past the continent's last row; IsValidCountryCode says whether the row exists).
std::optional<int> CodeRow(std::string_view code);

// A new continent chosen in a picker: its digit, and row 0 of it ("Unknown").
std::string ChangeContinent(int continent);
// A new country chosen in the list of the code's continent: the first character stays, then
// "-" and the row in three digits (7 gives "007"). An empty code takes continent "1".
std::string ChangeCountry(std::string_view code, int row);

}  // namespace zagadrix::club
