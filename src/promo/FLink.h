// TFormLink: the program's general notice with up to two lines and an optional link, and
// ShowMessageWindow, which every window uses to tell the user something short.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

// The message window. Any text may be empty; an empty line or link is not shown.
class TFormLink : public QDialog {
  Q_OBJECT

 public:
  TFormLink(const QString& line1, const QString& line2, const QString& link,
            QWidget* parent = nullptr);

  // A text longer than this many characters makes the window wide.
  static constexpr int kWideAfter = 50;
  static constexpr int kWidth = 400;
  static constexpr int kWideWidth = 620;

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void Label3Click();

  QString line1_, line2_, link_;
};

namespace zagadrix {

// Shows the message window modally over the active window; it is freed when closed.
void ShowMessageWindow(const QString& line1, const QString& line2 = QString(),
                       const QString& link = QString());
// The same for code page 1251 texts.
void ShowMessageWindow(const std::string& line1, const std::string& line2, const std::string& link);

}  // namespace zagadrix
