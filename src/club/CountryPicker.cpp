/*
 * Paints club flags and sex faces, and drives the two-list country picker. Flags come from the
 * resources through FlagSet, one vector per continent loaded on first use, and FlagPicture guards
 * the indices into it. FillCountryCombo copies a continent's flags into the picker's TFlagPictures
 * and rebuilds both lists with their signals blocked. TCountryPicker keeps the edited code in
 * code_: a user's continent choice rewrites the code and refills the lists, a country choice only
 * rewrites it, and both then call CodeChanged, while SetCode refills without calling it.
 */
#include "club/CountryPicker.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <vector>

#include "media/QtText.h"
#include "media/Resources.h"

namespace zagadrix {

namespace {

// The flag size in the country list; FillCountryCombo and the delegate both use it, and the
// delegate starts the name kFlagWidth + 8 = 22 pixels right of the item's left edge.
constexpr int kFlagWidth = 14;
constexpr int kFlagHeight = 12;

// The six flag sets, each loaded at its first use.
const std::vector<QPixmap>& FlagSet(int continent) {
  // Function-local static, kept for the run, so the references FlagPicture returns stay valid. It
  // is indexed by continent - 1, so callers must have checked 1..6 before calling.
  static std::array<std::vector<QPixmap>, club::kContinentCount> sets;
  std::vector<QPixmap>& set = sets[static_cast<std::size_t>(continent - 1)];
  // An empty vector means the set is not loaded yet; loading pushes one picture per row, row 0
  // included, so the vector's size then equals ContinentRows.
  if (set.empty()) {
    const int rows = club::ContinentRows(continent);
    set.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
      set.push_back(QPixmap::fromImage(ResourceImage(FlagResourceName(continent, row))));
    }
  }
  return set;
}

// Both faces are loaded on the first call and kept for the run.
const QPixmap& Face(bool man) {
  static const QPixmap kMan = QPixmap::fromImage(ResourceImage(QStringLiteral("FaceMan16")));
  static const QPixmap kWoman = QPixmap::fromImage(ResourceImage(QStringLiteral("FaceWoman16")));
  return man ? kMan : kWoman;
}

}  // namespace

const QPixmap& FlagPicture(int continent, int row) {
  // A static null picture lets out-of-range requests still return a reference.
  static const QPixmap kNone;
  if (continent < 1 || continent > club::kContinentCount) return kNone;
  if (row < 0 || row >= club::ContinentRows(continent)) return kNone;
  return FlagSet(continent)[static_cast<std::size_t>(row)];
}

void DrawFlag(std::string_view code, int x, int y, QPainter& canvas) {
  const auto continent = club::CodeContinent(code);
  const auto row = club::CodeRow(code);
  // A code whose first character is not 1–6, or whose characters 3 to 5 are not all digits, draws
  // nothing; a row past the continent's end reaches FlagPicture and gets the null picture.
  if (!continent || !row) return;
  const QPixmap& flag = FlagPicture(*continent, *row);
  if (!flag.isNull()) canvas.drawPixmap(x, y, flag);
}

void DrawSexFace(std::string_view sex, int x, int y, QPainter& canvas) {
  canvas.drawPixmap(x, y, Face(sex == "M"));
}

void FillContinentCombo(QComboBox* continents, bool english) {
  // Blocking signals keeps clear() and addItem from firing currentIndexChanged, which in a picker
  // would run ContinentChange and overwrite the code.
  const QSignalBlocker blocker(continents);
  continents->clear();
  for (int continent = 1; continent <= club::kContinentCount; ++continent) {
    continents->addItem(ToQString(english ? club::ContinentEnglishName(continent)
                                          : club::ContinentName(continent)));
  }
}

void FillCountryCombo(std::string_view code, QComboBox* continents, QComboBox* countries,
                      TFlagPictures& pictures) {
  // With both lists blocked, the index changes below reach neither ContinentChange nor
  // CountryChange, so a refill never rewrites code_ or calls CodeChanged.
  const QSignalBlocker continent_blocker(continents);
  const QSignalBlocker country_blocker(countries);
  // An unparsable code gives continent 0, for which ContinentRows is 0: no pictures are made, both
  // lists end unselected and the country list empty.
  const int continent = club::CodeContinent(code).value_or(0);
  const int rows = club::ContinentRows(continent);
  for (int row = 0; row < rows; ++row) {
    // Each flag is drawn onto a transparent 14 × 12 square, so a row with a null flag still gets
    // an icon of the same size and its name lines up with the others. Only the first `rows`
    // entries are rewritten.
    QPixmap picture(kFlagWidth, kFlagHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, FlagPicture(continent, row));
    painter.end();
    pictures[static_cast<std::size_t>(row)] = picture;
  }
  // For "3-012", continent 3 sits at index 2, since FillContinentCombo adds the continents in
  // order 1 to 6.
  continents->setCurrentIndex(rows > 0 ? continent - 1 : -1);

  countries->clear();
  for (int row = 0; row < rows; ++row) {
    countries->addItem(QIcon(pictures[static_cast<std::size_t>(row)]),
                       ToQString(club::CountryNames(continent, row).English));
  }
  // For "3-012", row 12 is selected when the continent has more than 12 rows; otherwise, or when
  // characters 3 to 5 are not digits, nothing is selected.
  const int row = club::CodeRow(code).value_or(-1);
  countries->setCurrentIndex(row >= 0 && row < rows ? row : -1);
}

void TCountryItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // save and restore hand the painter back to the view with its pen and font unchanged.
  painter->save();
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette::ColorGroup group =
      option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  painter->fillRect(option.rect,
                    option.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
  int text_left = option.rect.left();
  // Items added by FillCountryCombo carry their flag as the icon; an item without one starts its
  // text at the left edge.
  const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
  if (!icon.isNull()) {
    const QPixmap flag = icon.pixmap(QSize(kFlagWidth, kFlagHeight));
    painter->drawPixmap(option.rect.left() + 2, option.rect.top() + 2, flag);
    text_left += kFlagWidth + 8;
  }
  painter->setFont(option.font);
  painter->setPen(
      option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  // The baseline sits one font ascent below the item's top, so the text starts at the top of the
  // 18-pixel item.
  painter->drawText(text_left, option.rect.top() + painter->fontMetrics().ascent(),
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
}

QSize TCountryItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  // Only the height is fixed; the width is the styled delegate's own.
  return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight);
}

TCountryPicker::TCountryPicker(QComboBox* continents, QComboBox* countries, bool english,
                               QObject* parent)
    : QObject(parent), continents_(continents), countries_(countries) {
  // The continent list is filled before the signals are connected, and FillContinentCombo blocks
  // its own signals, so building the picker reports nothing.
  FillContinentCombo(continents_, english);
  // The delegate takes countries_ as its Qt parent and is deleted with the list.
  countries_->setItemDelegate(new TCountryItemDelegate(countries_));
  countries_->setIconSize(QSize(kFlagWidth, kFlagHeight));
  connect(continents_, &QComboBox::currentIndexChanged, this,
          [this](int index) { ContinentChange(index); });
  connect(countries_, &QComboBox::currentIndexChanged, this,
          [this](int index) { CountryChange(index); });
}

void TCountryPicker::SetCode(std::string_view code) {
  code_ = std::string(code);
  FillCountryCombo(code_, continents_, countries_, pictures_);
}

void TCountryPicker::ContinentChange(int index) {
  // Index -1 comes when a list is cleared or left unselected; it changes nothing.
  if (index < 0) return;
  // Choosing index 2 makes the code "3-000", and the lists are refilled for continent 3 with row 0
  // selected.
  code_ = club::ChangeContinent(index + 1);
  FillCountryCombo(code_, continents_, countries_, pictures_);
  if (CodeChanged) CodeChanged(code_);
}

void TCountryPicker::CountryChange(int index) {
  if (index < 0) return;
  // Only the row changes: with the code "3-000" and index 12 the code becomes "3-012". The lists
  // are not refilled.
  code_ = club::ChangeCountry(code_, index);
  if (CodeChanged) CodeChanged(code_);
}

}  // namespace zagadrix
