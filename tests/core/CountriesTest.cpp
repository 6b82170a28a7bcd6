// The countries table with its codes, and the text check of nicks, cities and chat texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Cp1251.h"
#include "club/Countries.h"
#include "club/TextCheck.h"

namespace zagadrix::club {
namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// The expected counts include row 0 of each continent, so Africa's 55 rows are row 0 plus rows 1
// to 54. Continents outside 1..kContinentCount give zero rows instead of failing.
TEST(Countries, SixContinentsOf231Rows) {
  const std::vector<int> rows = {49, 52, 36, 15, 24, 55};
  int total = 0;
  for (int c = 1; c <= kContinentCount; ++c) {
    EXPECT_EQ(ContinentRows(c), rows[c - 1]) << c;
    total += ContinentRows(c);
  }
  EXPECT_EQ(total, 231);
  EXPECT_EQ(ContinentRows(0), 0);
  EXPECT_EQ(ContinentRows(7), 0);
  // Names are compared in code page 1251, the encoding the table holds.
  EXPECT_EQ(ContinentName(1), Cp("Европа"));
  EXPECT_EQ(ContinentName(3), Cp("Северная Америка"));
  EXPECT_EQ(ContinentEnglishName(6), "Africa");
}

// This walks every row, including the "Unknown" row 0 of each continent. The short name must be
// non-empty and at most 15 bytes, with no space and no ampersand. The English name may reach 32
// bytes.
TEST(Countries, EveryShortNameCanTravel) {
  for (int c = 1; c <= kContinentCount; ++c) {
    EXPECT_EQ(CountryNames(c, 0).English, "Unknown");
    EXPECT_EQ(CountryNames(c, 0).Short, "Unknown");
    for (int r = 0; r < ContinentRows(c); ++r) {
      const CountryName n = CountryNames(c, r);
      EXPECT_FALSE(n.Short.empty()) << c << " " << r;
      EXPECT_LE(n.Short.size(), 15u) << n.Short;
      // "Bosnia & Herzegovina" shows the rule at work: its short form "Bosnia_Herz." uses an
      // underscore and drops the ampersand.
      EXPECT_EQ(n.Short.find_first_of(" &"), std::string::npos) << n.Short;
      EXPECT_LE(n.English.size(), 32u) << n.English;
    }
  }
}

TEST(Countries, RowsByCode) {
  struct Case {
    int continent, row;
    const char* english;
    const char* shortName;
  };
  // The names are checked byte for byte as the table holds them. A row past a continent's last
  // row, such as 6/55 or 4/255, or an unknown continent, gives the "Unknown" pair.
  const std::vector<Case> cases = {
      {1, 1, "Russia", "Russia"},
      {1, 7, "Bosnia & Herzegovina", "Bosnia_Herz."},
      {1, 23, "Isle of Man", "Isle_of_Man"},
      {1, 48, "United Kingdom", "United_Kingdom"},
      {2, 29, "Maledives", "Maledives"},
      {2, 48, "United Arab Emirates", "UAE"},
      {3, 30, "Saint Pierre and Miquelon", "Saint_Pierre_M."},
      {3, 31, "Saint Vincent and the Grenadines", "S.V._Grenadines"},
      {3, 33, "Turks and Caicos Islands", "Turks_Caicos_I."},
      {3, 35, "Virgin Islands", "Virgin_Islands"},
      {4, 9, "Paraquay", "Paraquay"},
      {4, 13, "Uruquay", "Uruquay"},
      {5, 14, "Northern Mariana Islands", "N._Mariana_Isl."},
      {5, 23, "Wallis and Futuna", "Wallis-Futuna"},
      {6, 12, "Congo Republic", "Congo_Republic"},
      {6, 24, "Ivory Coast (Cote Divoire)", "Cote_Divoire"},
      {6, 54, "Zimbabwe", "Zimbabwe"},
      {6, 55, "Unknown", "Unknown"},  // past the last row
      {4, 255, "Unknown", "Unknown"},
      {7, 1, "Unknown", "Unknown"},
  };
  for (const auto& c : cases) {
    const CountryName n = CountryNames(c.continent, c.row);
    EXPECT_EQ(n.English, c.english) << c.continent << " " << c.row;
    EXPECT_EQ(n.Short, c.shortName) << c.continent << " " << c.row;
  }
  // The code is the continent digit, a hyphen, and the row padded to three digits, so (6, 54)
  // gives "6-054".
  EXPECT_EQ(CountryCode(1, 1), "1-001");
  EXPECT_EQ(CountryCode(6, 54), "6-054");
  EXPECT_EQ(CountryCode(6, 0), "6-000");
}

TEST(Countries, CodeValidity) {
  struct Case {
    const char* code;
    bool valid;
  };
  // A valid code has exactly five characters, a continent 1 to 6, a hyphen, and a three-digit row
  // below ContinentRows. "1-049" fails because Europe's 49 rows end at 48. "4-015" fails because
  // South America's 15 rows end at 14.
  const std::vector<Case> cases = {
      {"1-001", true},  {"6-054", true},   {"6-000", true},  {"1-048", true},  {"1-049", false},
      {"6-055", false}, {"4-015", false},  {"0-001", false}, {"7-001", false}, {"1_001", false},
      {"1-01", false},  {"1-0011", false}, {"1-0a1", false}, {"", false},      {"1- 01", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidCountryCode(c.code), c.valid) << c.code;

  // The parsers check the continent but not the row's range. "3-099" reads as row 99 although
  // North America has 36 rows, while continent 9 is rejected.
  EXPECT_EQ(CodeContinent("3-099"), 3);
  EXPECT_EQ(CodeRow("3-099"), 99) << "a row past the end still reads; the picker selects none";
  EXPECT_EQ(CodeContinent("9-001"), std::nullopt);
  EXPECT_EQ(CodeRow("1-x01"), std::nullopt);
}

TEST(Countries, PickerChangesOnACode) {
  // ChangeCountry keeps the code's continent and replaces only the row. An empty code falls back
  // to continent 1.
  EXPECT_EQ(ChangeContinent(3), "3-000") << "always row 0 of the new continent";
  EXPECT_EQ(ChangeCountry("3-000", 7), "3-007");
  EXPECT_EQ(ChangeCountry("2-011", 48), "2-048");
  EXPECT_EQ(ChangeCountry("", 5), "1-005");
}

TEST(CheckText, NicksCitiesAndCharacters) {
  struct Case {
    std::string text;
    int kind, result;
  };
  // A single Cyrillic letter makes a whole text Cyrillic. Nicks allow up to 12 characters, no
  // space, and not a single letter. Cities allow up to 15 characters, plus the punctuation
  // "!(),-.?@_" and digits. One-character checks reject the listed symbols, the space, 0x98 and
  // "№".
  const std::vector<Case> cases = {
      {"Incognito", kCheckNick, kTextLatin},
      {Cp("Annа"), kCheckNick, kTextCyrillic},  // the last letter is Cyrillic
      {"Anna Lee", kCheckNick, kTextBad},
      {"A", kCheckNick, kTextBad},
      {"Abcdefghijkl", kCheckNick, kTextLatin},
      {"Abcdefghijklm", kCheckNick, kTextBad},
      {"", kCheckNick, kTextBad},
      {"Moscow", kCheckCity, kTextLatin},
      {"Abcdefghijklmno", kCheckCity, kTextLatin},
      {"Abcdefghijklmnop", kCheckCity, kTextBad},
      {Cp("Ёлкино"), kCheckCity, kTextCyrillic},
      {Cp("ёж"), kCheckCity, kTextCyrillic},
      {"a!(),-.?@_09", kCheckCity, kTextLatin},
      {"A", kCheckCharacter, kTextLatin},
      {Cp("я"), kCheckCharacter, kTextCyrillic},
      {"#", kCheckCharacter, kTextBad},
      {"$", kCheckCharacter, kTextBad},
      {"&", kCheckCharacter, kTextBad},
      {"*", kCheckCharacter, kTextBad},
      {" ", kCheckCharacter, kTextBad},
      {"~", kCheckCharacter, kTextBad},
      {"\x98", kCheckCharacter, kTextBad},  // the unassigned byte of the code page
      {Cp("№"), kCheckCharacter, kTextBad},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckText(c.text, c.kind), c.result) << c.text;
}

}  // namespace
}  // namespace zagadrix::club
