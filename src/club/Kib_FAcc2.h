// TFAcc2: the profile card window. The signed-in member edits the 14 texts of the own card and
// replaces the own photo (a JPEG of 200 × 250 sent to the photo store). Created for each
// opening from the account window's page "Обо мне", shown modally, freed when closed.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
namespace zagadrix {
class TImageBox;
}
class TKibQuizButton;

class TFAcc2 : public QDialog {
  Q_OBJECT

 public:
  explicit TFAcc2(QWidget* parent = nullptr);

  static constexpr int kWidth = 745, kHeight = 450;
  static constexpr int kFields = 14;

  // Handlers, public so that window tests can drive them as a click would.
  void Image1Click();
  void ButtonOkIClick();
  void ButtonOKFClick();

  // Asks for the photo file; the picture-file dialog unless replaced (tests replace it). An
  // empty name means the choice was cancelled.
  std::function<QString(QWidget* parent)> ChoosePhotoFile;

  zagadrix::TImageBox* Image1;
  std::array<QLabel*, kFields> Icons{};
  // EditName1, EditName2, EditAbout, EditTelephone, EditEMail, EditWebSite, EditSkype, EditOK,
  // EditVK, EditTelegram, EditFaceBook, EditTwitter, EditInstagramm, EditYouTube.
  std::array<QLineEdit*, kFields> Edits{};
  QLabel* Label1;
  TKibQuizButton* ButtonOkI;
  TKibQuizButton* ButtonOKF;
  TKibQuizButton* ButtonCancel;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FirstPaint();
  // The photo at (20, 20) of Image1 under the frame: `photo`, or the placeholder of the sex.
  void DrawPhoto(const QImage* photo);

  QString photo_file_;
  bool painted_ = false;
};
