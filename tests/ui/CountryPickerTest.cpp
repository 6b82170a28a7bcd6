// The country picker and the flags: what the lists show for a code, how the two change events
// edit the code, and which codes draw a flag.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>

#include "QtTestEnvironment.h"
#include "club/CountryPicker.h"

namespace zagadrix {
namespace {

// True when anything was drawn on a transparent 40 × 40 canvas.
template <typename Draw>
bool DrawsSomething(Draw draw) {
  // The canvas is premultiplied and filled transparent, so any drawn pixel has non-zero alpha.
  QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  draw(painter);
  // The painter is ended before the pixels are read.
  painter.end();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (qAlpha(canvas.pixel(x, y)) != 0) return true;
    }
  }
  return false;
}

TEST(CountryPickerTest, FillsTheListsForACode) {
  struct Case {
    const char* code;
    int continent_index;  // -1: none selected
    int rows;
    int country_index;  // -1: none selected
    const char* shown;  // the selected country's name
  };
  // A code is "continent-country". The continent index is its first digit minus one, and the
  // country number is the row. "4-015" asks for row 15 of a 15-row list (rows 0..14), so no
  // country is selected. "7-001" names no continent, so both lists show no selection. Both codes
  // still come back unchanged from `Code`.
  const Case cases[] = {
      {"1-001", 0, 49, 1, "Russia"},    {"1-007", 0, 49, 7, "Bosnia & Herzegovina"},
      {"6-054", 5, 55, 54, "Zimbabwe"}, {"4-000", 3, 15, 0, "Unknown"},
      {"4-015", 3, 15, -1, ""},  // South America ends at row 14
      {"7-001", -1, 0, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    QComboBox continents, countries;
    TCountryPicker picker(&continents, &countries);
    picker.SetCode(c.code);
    EXPECT_EQ(continents.count(), 6);
    EXPECT_EQ(continents.currentIndex(), c.continent_index);
    EXPECT_EQ(countries.count(), c.rows);
    EXPECT_EQ(countries.currentIndex(), c.country_index);
    EXPECT_EQ(countries.currentText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(picker.Code(), c.code);
  }
}

TEST(CountryPickerTest, EveryCountryItemCarriesItsFlag) {
  QComboBox continents, countries;
  TCountryPicker picker(&continents, &countries);
  // Row zero of each of the six continents, which also fills every country row of that continent.
  for (const char* code : {"1-000", "2-000", "3-000", "4-000", "5-000", "6-000"}) {
    picker.SetCode(code);
    for (int row = 0; row < countries.count(); ++row) {
      EXPECT_FALSE(countries.itemIcon(row).isNull()) << code << " row " << row;
    }
  }
}

TEST(CountryPickerTest, ChangingTheContinentLandsOnItsRowZeroAndTheCountrySetsTheRow) {
  QComboBox continents, countries;
  TCountryPicker picker(&continents, &countries);
  std::vector<std::string> reported;
  picker.CodeChanged = [&](const std::string& code) { reported.push_back(code); };
  // `SetCode` does not report through `CodeChanged`; only changes made in the lists do.
  picker.SetCode("1-046");
  EXPECT_TRUE(reported.empty());

  // Choosing a continent resets the country to row 0 ("2-000"). A country row becomes a
  // three-digit number, so row 48 gives "2-048".
  continents.setCurrentIndex(1);  // Asia
  EXPECT_EQ(picker.Code(), "2-000");
  EXPECT_EQ(countries.count(), 52);
  EXPECT_EQ(countries.currentIndex(), 0);

  countries.setCurrentIndex(7);
  EXPECT_EQ(picker.Code(), "2-007");
  countries.setCurrentIndex(48);
  EXPECT_EQ(picker.Code(), "2-048");
  EXPECT_EQ(reported, (std::vector<std::string>{"2-000", "2-007", "2-048"}));
}

// A flag is drawn only for continents 1..6 and a row that exists. "1-049" is past the 49 rows
// 0..48 of continent 1. A non-digit or empty code draws nothing.
TEST(CountryPickerTest, DrawsAFlagOnlyForARowThatExists) {
  const struct {
    const char* code;
    bool drawn;
  } cases[] = {
      {"1-001", true},  {"6-054", true},  {"6-000", true},  {"1-049", false},
      {"7-001", false}, {"0-001", false}, {"1-0x1", false}, {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DrawsSomething([&](QPainter& p) { DrawFlag(c.code, 3, 4, p); }), c.drawn) << c.code;
  }
}

// Only "M" itself gives the man's face. Lowercase, longer, empty and other text all give the same
// picture as "W".
TEST(CountryPickerTest, OnlyExactlyMDrawsTheManFace) {
  const auto face = [](const char* sex) {
    QImage canvas(16, 16, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    DrawSexFace(sex, 0, 0, painter);
    return canvas;
  };
  const QImage man = face("M");
  const QImage woman = face("W");
  EXPECT_NE(man, woman);
  for (const char* other : {"", "m", "MW", "#"}) EXPECT_EQ(face(other), woman) << other;
}

}  // namespace
}  // namespace zagadrix
