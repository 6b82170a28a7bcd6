// TFormAbout: the program's version, release date, credits, the project's site and mail
// address, a few pictures and two small animations.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class TKibQuizButton;

namespace zagadrix {
class TImageBox;
class TPaintedAnimation;
}  // namespace zagadrix

// The about dialog; its widgets are public members built in the constructor, while pictures, fonts
// and texts are filled on every show rather than at construction.
class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAbout(QWidget* parent = nullptr);

  zagadrix::TImageBox* Image1;
  zagadrix::TImageBox* ImCap;
  QFrame* Bevel1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label15;
  zagadrix::TImageBox* Image2;
  zagadrix::TImageBox* Image3;
  QLabel* LabelBog1;
  QLabel* LabelBog2;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QFrame* Panel1;
  QLabel* Label16;
  QLabel* LabelSite;
  QLabel* Label17;
  QLabel* LabelMail;
  // RxGIFAn1 draws the letter wave across the top of Panel1; RxGIFAn2 draws the envelope beside
  // the mail address.
  zagadrix::TPaintedAnimation* RxGIFAn1;
  zagadrix::TPaintedAnimation* RxGIFAn2;
  TKibQuizButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Watches only LabelSite and LabelMail, on which the constructor installs it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void FormActivate();
  void ApplyFonts();
  void LabelSiteClick();
  void LabelMailClick();
};
