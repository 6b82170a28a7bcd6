// TFAcc1: the club account window. Six pages: the account (create, sign in and out, keep the
// sign-in in the local user file, play for the rating), the member's results, the club's top
// ten, the Kibs (refill and transfer), the member's own card and photo, and the chairman's
// card. Created for each opening, shown modally, freed when closed.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMovie;
class QSpinBox;
class QTabWidget;
class TKibQuizButton;

namespace zagadrix {
class TCountryPicker;
class TImageBox;
}  // namespace zagadrix

// How the window is opened.
struct TFAcc1Setup {
  // True when opened to start a rated game: only then may the member tick "Играть на
  // глобальный рейтинг".
  bool RatedPlayOffered = false;
  // The local user file; empty: "KibUser.kib" beside the program's folder.
  std::string UserFile;
};

class TFAcc1 : public QDialog {
  Q_OBJECT

 public:
  explicit TFAcc1(TFAcc1Setup setup = {}, QWidget* parent = nullptr);
  ~TFAcc1() override;

  static constexpr int kWidth = 730, kHeight = 610;
  static constexpr int kPageWidth = 702, kPageHeight = 452;

  // Page 1 as the club state says: controls filled and enabled, lamps, buttons. Run at the
  // opening and after every sign-in, sign-out and creation.
  void RefreshAccountPage();
  // Draws page `index` (0 to 5) on its image.
  void DrawPage(int index);

  // Handlers, public so that window tests can drive them as a click would.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void CheckBox2Click();
  void ButtonRef2Click();
  void ButtonRef3Click();
  void ButtonRef4Click();
  void ButtonKibsAddMeClick();
  void ButtonKibsAddUsClick();
  void ButtonAva1Click();
  void ChairmanMouseUp(int x, int y);

  // Whether the edits still wait for the first mouse move over page 1 (then the window's own
  // filling of the nick and password does not enable Button3).
  bool EditArmed() const { return edit_armed_; }

  QLabel* ImageCap;
  QLabel* ImageIco;
  TKibQuizButton* ButtonOk;
  QTabWidget* PageControl1;
  std::array<QWidget*, 6> Sheets{};              // the pages' drawing areas
  std::array<zagadrix::TImageBox*, 6> Images{};  // ImageN1 … ImageN6
  // Page 1.
  QLineEdit* Edit1;  // nick
  QLineEdit* Edit2;  // password
  QLineEdit* Edit3;  // country short name
  QLineEdit* Edit4;  // city
  QLineEdit* Edit5;  // e-mail
  QLineEdit* Edit6;  // registration date
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  TKibQuizButton* Button1;
  TKibQuizButton* Button2;
  TKibQuizButton* Button3;
  TKibQuizButton* Button4;
  QLabel* RxGIFAn1;
  // Pages 2 to 5.
  TKibQuizButton* ButtonRef2;
  TKibQuizButton* ButtonRef3;
  TKibQuizButton* ButtonRef4;
  TKibQuizButton* ButtonKibsAddMe;
  TKibQuizButton* ButtonKibsAddUs;
  QLineEdit* EditKibsAddUs;
  QSpinBox* SpinKibsAddUs;
  QLabel* GlobusAnimation;
  TKibQuizButton* ButtonAva1;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePage1(QWidget* page);
  void CreatePages2To6();
  void FormShow();
  void OpeningRequests();
  void DrawIcon();
  void DrawCaption();
  void DrawStar();
  void DrawPage1();
  void DrawPage2();
  void DrawPage3();
  void DrawPage4();
  void DrawPage5();
  void DrawPage6();
  void DrawLamps(QImage& canvas);
  void ApplyButtonRules();
  void FieldChanged();
  void CountryChanged(const std::string& code);
  void ReadTotalsAndPlace();
  void ReadChairman();
  void ReadOwnCard();

  TFAcc1Setup setup_;
  std::string user_file_;
  std::unique_ptr<zagadrix::TCountryPicker> picker_;
  QMovie* star_ = nullptr;
  QImage page1_background_;
  bool edit_armed_ = true;
  bool shown_once_ = false;
  bool filling_ = false;
  // The transfer inputs, kept while the window is open.
  int transfer_amount_ = 0;
  QString transfer_nick_;
};

namespace zagadrix {

// Opens the account window modally over `parent` and frees it when it closes.
void OpenAccountWindow(QWidget* parent, bool rated_play_offered);

}  // namespace zagadrix
