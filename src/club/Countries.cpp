/*
 * Maps a continent number from 1 to kContinentCount and a row number to country names and to codes
 * of the form digit, "-", three digits. USA, for example, is continent 3 row 34, code "3-034". Six
 * row tables, each with "Unknown" at row 0, are reached through kContinents by Find, which refuses
 * any continent number out of range. CountryCode and ChangeCountry build the codes; CodeContinent,
 * CodeRow and IsValidCountryCode take them apart and check them.
 */
#include "club/Countries.h"

#include <span>

#include "base/Cp1251.h"

namespace zagadrix::club {

namespace {

// One row: the English name, and the short name where it is not the English name with every
// blank turned into "_".
struct Row {
  // The name the windows list, e.g. "Czech Republic".
  std::string_view english;
  // Empty means derived: "Czech Republic" becomes "Czech_Republic" in CountryNames, while "Bosnia
  // & Herzegovina" uses "Bosnia_Herz." as given.
  std::string_view shortName = {};
};

// The names are spelled as the club has always stored them ("Maledives", "Equador",
// "Paraquay", "Uruquay"), since their short names are what accounts hold. One row a line.
// clang-format off
constexpr Row kEurope[] = {
    {"Unknown"},
    {"Russia"},
    {"Albania"},
    {"Andorra"},
    {"Austria"},
    {"Belarus"},
    {"Belgium"},
    {"Bosnia & Herzegovina", "Bosnia_Herz."},
    {"Bulgaria"},
    {"Croatia"},
    {"Czech Republic"},
    {"Denmark"},
    {"Estonia"},
    {"Faroe Islands"},
    {"Finland"},
    {"France"},
    {"Germany"},
    {"Gibraltar"},
    {"Greece"},
    {"Guernsey"},
    {"Hungary"},
    {"Iceland"},
    {"Ireland"},
    {"Isle of Man"},
    {"Italy"},
    {"Jersey"},
    {"Latvia"},
    {"Liechtenstein"},
    {"Lithuania"},
    {"Luxembourg"},
    {"Macedonia"},
    {"Malta"},
    {"Moldova"},
    {"Monaco"},
    {"Netherlands"},
    {"Norway"},
    {"Poland"},
    {"Portugal"},
    {"Romania"},
    {"San Marino"},
    {"Serbia-Montenegro", "Serbia-Mont."},
    {"Slovakia"},
    {"Slovenia"},
    {"Spain"},
    {"Sweden"},
    {"Switzerland"},
    {"Ukraine"},
    {"Vatican City"},
    {"United Kingdom"},
};
// A row's number is its position, so inserting or reordering rows changes the country that every
// existing code for this continent names.
constexpr Row kAsia[] = {
    {"Unknown"},
    {"Afghanistan"},
    {"Armenia"},
    {"Azerbaijan"},
    {"Bahrain"},
    {"Bangladesh"},
    {"Bhutan"},
    {"British Indian Ocean Territory", "B.I.O.T."},
    {"Brunei"},
    {"Cambodia"},
    {"China"},
    {"Cyprus"},
    {"East Timor"},
    {"Georgia"},
    {"Hong Kong"},
    {"India"},
    {"Indonesia"},
    {"Iran"},
    {"Iraq"},
    {"Israel"},
    {"Japan"},
    {"Jordan"},
    {"Kazakhstan"},
    {"Kuwait"},
    {"Kyrgyzstan"},
    {"Laos"},
    {"Lebanon"},
    {"Macau"},
    {"Malaysia"},
    {"Maledives"},
    {"Mongolia"},
    {"Myanmar"},
    {"Nepal"},
    {"North Korea"},
    {"Oman"},
    {"Pakistan"},
    {"Philippines"},
    {"Qatar"},
    {"Saudi Arabia"},
    {"Singapore"},
    {"South Korea"},
    {"Sri-Lanka"},
    {"Syria"},
    {"Taiwan"},
    {"Tajikistan"},
    {"Thailand"},
    {"Turkey"},
    {"Turkmenistan"},
    {"United Arab Emirates", "UAE"},
    {"Uzbekistan"},
    {"Vietnam"},
    {"Yemen"},
};
// Thirty-six rows, 0 to 35: USA is row 34, code "3-034", and "3-036" fails IsValidCountryCode.
constexpr Row kNorthAmerica[] = {
    {"Unknown"},
    {"Anguilla"},
    {"Antigua and Barbuda", "Antigua-Barbuda"},
    {"Aruba"},
    {"Bahamas"},
    {"Barbados"},
    {"Belize"},
    {"Bermuda"},
    {"British Virgin Islands", "BVI"},
    {"Canada"},
    {"Cayman Islands"},
    {"Costa Rica"},
    {"Cuba"},
    {"Dominica"},
    {"Dominican Republic", "Dominican_Rep."},
    {"El Salvador"},
    {"Greenland"},
    {"Grenada"},
    {"Guatemala"},
    {"Haiti"},
    {"Honduras"},
    {"Jamaica"},
    {"Martinique"},
    {"Mexico"},
    {"Montserrat"},
    {"Nicaragua"},
    {"Panama"},
    {"Puerto Rico"},
    {"Saint Kitts and Nevis", "Saint_Kitts_N."},
    {"Saint Lucia"},
    {"Saint Pierre and Miquelon", "Saint_Pierre_M."},
    {"Saint Vincent and the Grenadines", "S.V._Grenadines"},
    {"Trinidad and Tobago", "Trinidad_Tobago"},
    {"Turks and Caicos Islands", "Turks_Caicos_I."},
    {"USA"},
    {"Virgin Islands"},
};
// Fifteen rows, so Venezuela is "4-014" and "4-015" is no valid code.
constexpr Row kSouthAmerica[] = {
    {"Unknown"},
    {"Argentina"},
    {"Bolivia"},
    {"Brazil"},
    {"Chile"},
    {"Colombia"},
    {"Equador"},
    {"Falkland Islands", "Falkland_Isl."},
    {"Guyana"},
    {"Paraquay"},
    {"Peru"},
    {"South Georgia"},
    {"Suriname"},
    {"Uruquay"},
    {"Venezuela"},
};
// Row 0 is "Unknown" here as in every table, which CountryNames also falls back to for a row out
// of range.
constexpr Row kOceania[] = {
    {"Unknown"},
    {"American Samoa"},
    {"Australia"},
    {"Cook Islands"},
    {"Fiji"},
    {"French Polynesia", "Fr._Polynesia"},
    {"Guam"},
    {"Kiribati"},
    {"Marshall Islands", "Marshall_Isl."},
    {"Micronesia"},
    {"Nauru"},
    {"New Zealand"},
    {"Niue"},
    {"Norfolk Island"},
    {"Northern Mariana Islands", "N._Mariana_Isl."},
    {"Palau"},
    {"Papua New Guinea", "Papua_New_G."},
    {"Pitcairn Islands", "Pitcairn_Isl."},
    {"Samoa"},
    {"Solomon Islands"},
    {"Tonga"},
    {"Tuvalu"},
    {"Vanuatu"},
    {"Wallis and Futuna", "Wallis-Futuna"},
};
// Africa's short names follow the same rule: "Central African Republic" is stored as "CAR", and
// "Burkina Faso" as "Burkina_Faso".
constexpr Row kAfrica[] = {
    {"Unknown"},
    {"Algeria"},
    {"Angola"},
    {"Benin"},
    {"Botswana"},
    {"Burkina Faso"},
    {"Burundi"},
    {"Cameroon"},
    {"Cape Verde"},
    {"Central African Republic", "CAR"},
    {"Chad"},
    {"Comoros"},
    {"Congo Republic"},
    {"Congo Democratic Republic", "Congo_DR"},
    {"Djibouti"},
    {"Egypt"},
    {"Equatorial Guinea", "Eq._Guinea"},
    {"Eritrea"},
    {"Ethiopia"},
    {"Gabon"},
    {"Gambia"},
    {"Ghana"},
    {"Guinea"},
    {"Guinea-Bissau"},
    {"Ivory Coast (Cote Divoire)", "Cote_Divoire"},
    {"Kenya"},
    {"Lesotho"},
    {"Liberia"},
    {"Libya"},
    {"Madagascar"},
    {"Malawi"},
    {"Mali"},
    {"Mauretania"},
    {"Mauritius"},
    {"Morocco"},
    {"Mozambique"},
    {"Namibia"},
    {"Niger"},
    {"Nigeria"},
    {"Rwanda"},
    {"Saint Helena"},
    {"Sao Tome and Principe", "Sao_Tome_Pr."},
    {"Senegal"},
    {"Seychelles"},
    {"Sierra Leone"},
    {"Somalia"},
    {"South Africa"},
    {"Sudan"},
    {"Swaziland"},
    {"Tanzania"},
    {"Togo"},
    {"Tunisia"},
    {"Uganda"},
    {"Zambia"},
    {"Zimbabwe"},
};
// clang-format on

struct Continent {
  std::string_view russian;  // UTF-8 here
  std::string_view english;
  std::span<const Row> rows;
};

// Index 0 holds continent 1, so Find subtracts one.
constexpr Continent kContinents[kContinentCount] = {
    {"Европа", "Europe", kEurope},
    {"Азия", "Asia", kAsia},
    {"Северная Америка", "North America", kNorthAmerica},
    {"Южная Америка", "South America", kSouthAmerica},
    {"Океания", "Oceania", kOceania},
    {"Африка", "Africa", kAfrica},
};

const Continent* Find(int continent) {
  // Continent 0, negatives and numbers above kContinentCount find nothing, and the callers below
  // then give "Unknown", zero rows or an empty name.
  if (continent < 1 || continent > kContinentCount) return nullptr;
  return &kContinents[continent - 1];
}

std::string ThreeDigits(int row) {
  std::string text = std::to_string(row);
  // Pads to three digits: 7 gives "007" and 34 gives "034", while a row of 1000 or more keeps all
  // its digits.
  return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

}  // namespace

int ContinentRows(int continent) {
  const Continent* c = Find(continent);
  return c ? static_cast<int>(c->rows.size()) : 0;
}

std::string ContinentName(int continent) {
  const Continent* c = Find(continent);
  // Kept as UTF-8 in the table and handed out in code page 1251.
  return c ? Utf8ToCp1251(c->russian) : std::string();
}

std::string ContinentEnglishName(int continent) {
  const Continent* c = Find(continent);
  return c ? std::string(c->english) : std::string();
}

CountryName CountryNames(int continent, int row) {
  const Continent* c = Find(continent);
  // A bad continent gives "Unknown" for both names.
  if (!c) return {"Unknown", "Unknown"};
  // A row out of range falls back to row 0, "Unknown".
  const Row& r = (row >= 0 && row < static_cast<int>(c->rows.size())) ? c->rows[row] : c->rows[0];
  CountryName names{std::string(r.english), std::string(r.shortName)};
  if (names.Short.empty()) {
    names.Short = names.English;
    for (char& ch : names.Short) {
      if (ch == ' ') ch = '_';
    }
  }
  return names;
}

std::string CountryCode(int continent, int row) {
  // Nothing is checked here, so CountryCode(3, 34) gives "3-034" and an out-of-range row still
  // gives a code that IsValidCountryCode refuses.
  return std::to_string(continent) + "-" + ThreeDigits(row);
}

std::optional<int> CodeContinent(std::string_view code) {
  // Only the first character counts: "1-001" gives 1, and "0-001" or "" give nothing.
  if (code.empty() || code[0] < '1' || code[0] > '0' + kContinentCount) return std::nullopt;
  return code[0] - '0';
}

std::optional<int> CodeRow(std::string_view code) {
  if (code.size() < 5) return std::nullopt;
  int row = 0;
  // Reads the three characters after the separator without looking at the separator, so "1x034"
  // still gives 34.
  for (const char c : code.substr(2, 3)) {
    if (c < '0' || c > '9') return std::nullopt;
    row = row * 10 + (c - '0');
  }
  return row;
}

bool IsValidCountryCode(std::string_view code) {
  // The exact length and the "-" are checked only here; CodeContinent and CodeRow accept longer or
  // looser text.
  if (code.size() != 5 || code[1] != '-') return false;
  const auto continent = CodeContinent(code);
  const auto row = CodeRow(code);
  return continent && row && *row < ContinentRows(*continent);
}

// Row 0 of the new continent, so choosing Asia gives "2-000", Unknown.
std::string ChangeContinent(int continent) { return CountryCode(continent, 0); }

std::string ChangeCountry(std::string_view code, int row) {
  // Keeps the continent digit of `code` unchecked and takes Europe for an empty code:
  // ChangeCountry("3-034", 9) gives "3-009", Canada.
  const std::string first = code.empty() ? std::string("1") : std::string(code.substr(0, 1));
  return first + "-" + ThreeDigits(row);
}

}  // namespace zagadrix::club
