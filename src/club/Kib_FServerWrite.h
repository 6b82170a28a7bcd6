// TFormServerWrite: the result window of a finished local game of 600 points or more. It shows
// the passport and the score on a card and sends the result to the World Top Ten under the
// passport; the place the club gives is shown on the card.
#pragma once

#include <QDialog>
#include <functional>

#include "club/WorldWindows.h"

class TKibQuizButton;

namespace zagadrix {
class TImageBox;

// The score to send, the place the club gave it (-1 until sent), and whether the open result
// window has sent it (cleared when a result window is made).
extern int ResultScore;
extern int ResultPlace;
extern bool ResultSent;
}  // namespace zagadrix

class TFormServerWrite : public QDialog {
  Q_OBJECT

 public:
  explicit TFormServerWrite(QWidget* parent = nullptr);

  // Draws the card from the passport, ResultScore and ResultPlace.
  void DrawCard();
  // "Отправить": writes the result; on failure the error message, and nothing changes.
  void SendClick();

  // The club client the window writes through; the program's shared one unless replaced.
  zagadrix::club::HttpTransport* Http;
  // Opens the passport window modally.
  std::function<void()> OpenPassport;
  // Shows a failure in a standard message box.
  std::function<void(const QString&)> ShowError;
  // The texts of the last drawing of the card.
  const QStringList& DrawnTexts() const { return log_.Texts(); }

  zagadrix::TImageBox* Image1;  // "Earth48"
  zagadrix::TImageBox* ImageTitle;
  zagadrix::TImageBox* ImageCard;
  TKibQuizButton* ButtonSend;
  TKibQuizButton* ButtonPassport;
  TKibQuizButton* ButtonClose;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormShow();
  void DrawTitle();
  // "Отправить" is enabled for a Latin nick and a good city.
  void EnableSend();

  zagadrix::TTextLog log_;
  bool shown_before_ = false;
};

namespace zagadrix {

// Opens the result window for `score` modally over `parent` (ResultScore := score,
// ResultPlace := -1); freed when closed.
void OpenResultWindow(QWidget* parent, int score);

}  // namespace zagadrix
