// TFormServerInfo: the passport window, where the player edits the identity the World Top Ten
// and the chat show (nick, country, city, sex). It edits the settings directly; a passport
// whose nick or city is not good cannot be closed.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class TKibQuizButton;

namespace zagadrix {
class TCountryPicker;
class TImageBox;
struct TKibSettings;
}  // namespace zagadrix

class TFormServerInfo : public QDialog {
  Q_OBJECT

 public:
  // Edits `settings` (ServerNick, ServerCountry, ServerCity, ServerSex).
  explicit TFormServerInfo(zagadrix::TKibSettings& settings, QWidget* parent = nullptr);

  // True while both fields pass CheckText with 2 or 3.
  bool PassportValid() const { return passport_valid_; }

  zagadrix::TImageBox* Image1;  // "Earth48"
  zagadrix::TImageBox* ImageTitle;
  zagadrix::TImageBox* LampNick;
  zagadrix::TImageBox* LampCity;
  QLineEdit* EditNick;
  QLineEdit* EditCity;
  QComboBox* ComboContinent;
  QComboBox* ComboCountry;
  QComboBox* ComboSex;
  TKibQuizButton* ButtonOk;

 public slots:
  // Escape: closes only a valid passport.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void DrawTitle();
  void DrawLamp(zagadrix::TImageBox* lamp, int check);
  // The change events of the two fields: lamp, validity, the field's own setting, "Ok".
  void NickChange();
  void CityChange();
  void UpdateValidity();
  // Moves the focus to the field that keeps the passport from closing.
  void FocusBadField();

  zagadrix::TKibSettings& settings_;
  zagadrix::TCountryPicker* picker_;
  bool passport_valid_ = false;
};

namespace zagadrix {

// Opens the passport window modally over `parent` for the program's settings; freed when
// closed.
void OpenPassportWindow(QWidget* parent);

}  // namespace zagadrix
