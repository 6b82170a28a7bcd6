#include "game/Kib__Form1.h"

#include <QMessageBox>
#include <QPainter>

#include "game/WordBases.h"
#include "media/QtText.h"

namespace {
constexpr int kDesignWidth = 760;
constexpr int kDesignHeight = 500;
}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Загадрикс"));
  setFixedSize(kDesignWidth, kDesignHeight);

  const zagadrix::Status loaded =
      zagadrix::GameWordBases().LoadWordBases(zagadrix::WordContainerResource());
  if (!loaded.ok()) {
    QMessageBox::critical(this, windowTitle(),
                          QStringLiteral("Словари игры повреждены: ") +
                              QString::fromStdString(loaded.reason()));
    return;
  }
  ready_ = true;
}

void TForm1::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(100, 0, 100));
  QFont title(QStringLiteral("Liberation Serif"));
  title.setPixelSize(64);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(255, 200, 64));
  painter.drawText(rect(), Qt::AlignCenter, windowTitle());
}
