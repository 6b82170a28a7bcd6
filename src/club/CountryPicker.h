// The club's flags and faces on a canvas, and the country picker: a continent list and an
// owner-drawn country list with a flag before each name, through which the account window and
// the passport window edit a country code "C-NNN".
#pragma once

#include <QObject>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "club/Countries.h"

class QComboBox;
class QPainter;

namespace zagadrix {

// The 14 × 12 flag of a country row, taken from the resources once and kept for the run (the
// six flag sets); a null picture for a continent outside 1..6 or a row with no flag.
const QPixmap& FlagPicture(int continent, int row);

// Draws the flag of a country code with its top left corner at (x, y). A code whose continent
// is not 1..6 or whose row has no flag draws nothing.
void DrawFlag(std::string_view code, int x, int y, QPainter& canvas);

// Draws the 16 × 16 face "FaceMan16" when `sex` is exactly "M", otherwise "FaceWoman16".
void DrawSexFace(std::string_view sex, int x, int y, QPainter& canvas);

// The flag pictures a picker owns: one 14 × 12 picture per row of the largest continent.
using TFlagPictures = std::array<QPixmap, club::kMostCountryRows>;

// Fills the continent list with the six continent names (Russian, or English for `english`).
void FillContinentCombo(QComboBox* continents, bool english = false);

// Fills the picker for `code`: the flags of the code's continent go into `pictures`, the
// continent list selects the code's continent, the country list gets every row of it (English
// name, flag, item height 18) and selects the code's row. A row past the continent's end
// leaves no country selected; a continent outside 1..6 leaves both lists unselected and the
// country list empty.
void FillCountryCombo(std::string_view code, QComboBox* continents, QComboBox* countries,
                      TFlagPictures& pictures);

// Draws a country list item: the list's background, the flag at (left + 2, top + 2) and the
// name from left + flag width + 8 (from left when the item has no flag).
class TCountryItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static constexpr int kItemHeight = 18;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A window's country picker over its two lists. It holds the code being edited; choosing a
// continent moves the code to row 0 ("Unknown") of that continent and fills the lists again,
// choosing a country sets the code's row. Every change of the code is reported to
// CodeChanged.
class TCountryPicker : public QObject {
  Q_OBJECT

 public:
  // Sets up the two lists (the continent names, the owner-drawn country items). The lists stay
  // owned by their window.
  TCountryPicker(QComboBox* continents, QComboBox* countries, bool english = false,
                 QObject* parent = nullptr);

  // Fills the picker for `code` without reporting a change.
  void SetCode(std::string_view code);
  const std::string& Code() const { return code_; }

  std::function<void(const std::string& code)> CodeChanged;

 private:
  void ContinentChange(int index);
  void CountryChange(int index);

  QComboBox* continents_;
  QComboBox* countries_;
  TFlagPictures pictures_;
  std::string code_;
};

}  // namespace zagadrix
