// TFormChat: the club's chat, shared by its games. The board shows the newest ten messages,
// newest at the bottom, read from the records service when the window opens and after each
// message sent; the player writes under the passport, at most one message per timer tick.
#pragma once

#include <QDialog>
#include <ctime>
#include <functional>

#include "club/WorldWindows.h"

class QLineEdit;
class QTimer;
class TKibQuizButton;

namespace zagadrix {
class TImageBox;
}  // namespace zagadrix

class TFormChat : public QDialog {
  Q_OBJECT

 public:
  explicit TFormChat(QWidget* parent = nullptr);

  // Reads the chat and draws the board: ten slots, "No Connect" when the read fails.
  void DrawBoard();
  // Sends the message field's text (Enter or the send button). An empty field sends nothing.
  void SendClick();

  // The club client the window talks through; the program's shared one unless replaced.
  zagadrix::club::HttpTransport* Http;
  // Opens the passport window modally.
  std::function<void()> OpenPassport;
  // Shows a failure in a standard message box.
  std::function<void(const QString&)> ShowError;
  // The local time a message is stamped with.
  std::function<std::tm()> LocalTime;
  // The texts of the last drawing of the board, in the order drawn.
  const QStringList& DrawnTexts() const { return log_.Texts(); }

  zagadrix::TImageBox* Image1;  // "GChat048"
  zagadrix::TImageBox* ImageTitle;
  zagadrix::TImageBox* ImageBoard;
  QLineEdit* EditMessage;
  TKibQuizButton* ButtonSend;
  TKibQuizButton* ButtonClose;
  TKibQuizButton* ButtonPassport;
  QTimer* Timer1;  // enables the message field again

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormShow();
  void DrawTitle();
  // The message field is enabled while the passport's nick and city are good.
  void EnableField();

  zagadrix::TTextLog log_;
};

namespace zagadrix {

// Opens the chat window modally over `parent`; freed when closed.
void OpenChatWindow(QWidget* parent);

}  // namespace zagadrix
