/*
 * Builds the fixed-size font dialog: the product name shown in the game's font, an explanation,
 * two check boxes and an Ok button that accepts. The check boxes write straight into the caller's
 * TFontWindowChoice, held by reference, so that struct must outlive the dialog. FormShow runs on
 * every show and resets both boxes and the Font setting before the player sees them.
 */
#include "media/Kib_FFont.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

#include "media/GameFont.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"

namespace {
const QString kProductName = QStringLiteral("Загадрикс");
}

TFormFont::TFormFont(TFontWindowChoice& choice, QWidget* parent)
    : QDialog(parent), choice_(choice) {
  setWindowTitle(QStringLiteral("Шрифты"));
  setFixedSize(385, 195);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

  Label1 = new QLabel(this);
  Label1->setGeometry(5, 5, 375, 36);
  Label1->setAlignment(Qt::AlignCenter);
  zagadrix::StyleHeading(Label1);

  Label2 = new QLabel(this);
  Label2->setGeometry(5, 45, 375, 46);
  Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label2->setWordWrap(true);
  zagadrix::StyleValueName(Label2);

  CheckBox1 = new QCheckBox(QStringLiteral("Не использовать собственный шрифт"), this);
  CheckBox1->move(80, 100);
  CheckBox1->adjustSize();
  // clicked comes from the player, not from setChecked, so FormShow's resets do not write into the
  // choice; a checked box means Font is false.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { choice_.Font = !CheckBox1->isChecked(); });

  Button1 = new TKibQuizButton(QStringLiteral("Ok"), this);
  Button1->setGeometry(80, 125, 216, 30);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  CheckBox2 = new QCheckBox(QStringLiteral("Больше не показывать это окно"), this);
  CheckBox2->move(5, 170);
  CheckBox2->adjustSize();
  connect(CheckBox2, &QCheckBox::clicked, this,
          [this] { choice_.ShowFontWindow = !CheckBox2->isChecked(); });

  // Runs after every child exists, because the scheme finds the buttons and fields with
  // findChildren; the Ok button gets the violet scheme.
  zagadrix::ApplyDialogScheme(this);
  for (QCheckBox* box : {CheckBox1, CheckBox2}) zagadrix::StyleValueName(box);
}

void TFormFont::FormShow() {
  // The own font is tried again on every start that shows this window.
  choice_.Font = true;
  // An unchecked box matches Font being true.
  CheckBox1->setChecked(false);
  CheckBox2->setChecked(!choice_.ShowFontWindow);
  // When the font is not installed this asks for kGameFontName, so the player sees whatever
  // substitute the system picks.
  QFont sample(zagadrix::GameFontFamily());
  sample.setPixelSize(24);
  Label1->setFont(sample);
  Label1->setText(kProductName);
  // Quotes CheckBox1's own caption, so the instruction always matches the box it names.
  Label2->setText(QStringLiteral("Если сверху вместо слова \"") + kProductName +
                  QStringLiteral("\", Вы видите квадратики, поставьте галочку напротив пункта \"") +
                  CheckBox1->text() + QStringLiteral("\"."));
}

void TFormFont::showEvent(QShowEvent* event) {
  // The texts and boxes are set before the base class shows the window.
  FormShow();
  QDialog::showEvent(event);
}

void TFormFont::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  // Tiles from the dialog's origin over its whole area.
  zagadrix::PaintDialogBackground(canvas, 0, 0, width(), height());
}
