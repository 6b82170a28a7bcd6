/*
 * Builds the welcome dialog and checks what is typed against the game state. One of the three
 * Prepare methods sets GameState::PlayerSlot and the fields. A new player or a name change uses
 * kNewPlayerSlot with every field enabled; a saved game stores its slot number and line and locks
 * the name and confirmation fields. Ok or Enter runs Button1Click, whose Accept either verifies
 * the password against the code stored in the slot line or encodes a new code, then writes name,
 * password and code into GameState.
 */
#include "settings/Kib_FPassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "game/ClubFile.h"
#include "game/LayoutScale.h"
#include "media/KibQuizButton.h"
#include "media/Painting.h"
#include "media/QtText.h"
#include "promo/DialogKit.h"
#include "promo/Help.h"
#include "promo/WindowTexts.h"

using namespace zagadrix;

namespace {

// A fixed-size centred label in the value-name style; the caller sets its text and font later.
QLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height) {
  auto* label = new QLabel(parent);
  label->setGeometry(left, top, width, height);
  label->setAlignment(Qt::AlignCenter);
  StyleValueName(label);
  return label;
}

// Password fields hide what is typed and centre it; max_length caps the characters at the width
// Accept pads to.
QLineEdit* MakeEdit(QWidget* parent, int left, int top, int width, int max_length, bool password) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(left, top, width, 21);
  edit->setMaxLength(max_length);
  if (password) {
    edit->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "#".
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }"));
    edit->setAlignment(Qt::AlignCenter);
  }
  return edit;
}

}  // namespace

TFormPassword::TFormPassword(GameState& game, TKibSettings& settings, QWidget* parent)
    : QDialog(parent), game_(game), settings_(settings) {
  SetDialogFrame(this, Shown(texts::kWelcome), 250, 250);

  Label1 = MakeLabel(this, 24, 8, 201, 20);
  // The name is capped at kPlayerNameWidth characters, so padding it in Accept never has to cut
  // it.
  Edit1 = MakeEdit(this, 24, 32, 201, static_cast<int>(kPlayerNameWidth), false);
  Label2 = MakeLabel(this, 32, 72, 185, 20);
  Edit2 = MakeEdit(this, 64, 96, 121, static_cast<int>(kPlayerPasswordWidth), true);
  Label3 = MakeLabel(this, 24, 128, 201, 20);
  Edit3 = MakeEdit(this, 64, 152, 121, static_cast<int>(kPlayerPasswordWidth), true);
  Label4 = MakeLabel(this, 24, 184, 201, 17);
  // Label4 is the red error line, hidden until ShowError shows it.
  QPalette error = Label4->palette();
  error.setColor(QPalette::WindowText, Qt::red);
  Label4->setPalette(error);
  Label4->hide();

  Button1 = new TKibQuizButton(Shown(texts::kOk), this);
  Button1->setGeometry(8, 205, 110, 30);
  Button2 = new TKibQuizButton(Shown(texts::kCancel), this);
  Button2->setGeometry(133, 205, 110, 30);
  // With autoDefault off, Enter reaches Button1Click only through the returnPressed connections
  // below.
  for (TKibQuizButton* button : {Button1, Button2}) button->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &TFormPassword::Button1Click);
  connect(Button2, &QPushButton::clicked, this, [this] {
    PlayClick();
    reject();
  });

  // Runs on every change, including the setText calls of the Prepare methods, so the name is
  // stored even when the dialog is cancelled.
  connect(Edit1, &QLineEdit::textChanged, this,
          [this](const QString& text) { settings_.NameOfPlayer = FromQString(text); });
  for (QLineEdit* edit : {Edit1, Edit2, Edit3}) {
    connect(edit, &QLineEdit::returnPressed, this, &TFormPassword::Button1Click);
  }

  ApplyDialogScheme(this);
  InstallHelpKey(this, kHelpMenu);
  ApplyFonts();
}

void TFormPassword::ApplyFonts() {
  setFont(DialogFont(kDialogFonts.welcome_window));
  for (QLabel* label : {Label1, Label2, Label3, Label4}) {
    label->setFont(DialogFont(kDialogFonts.welcome_label));
  }
  Edit1->setFont(DialogFont(kDialogFonts.welcome_name));
  const QString times = QString::fromLatin1(kTimesNewRoman.data(), kTimesNewRoman.size());
  for (QLineEdit* edit : {Edit2, Edit3}) {
    edit->setFont(DialogFont(kDialogFonts.welcome_password, false, times));
  }
  for (TKibQuizButton* button : {Button1, Button2}) {
    button->setFont(DialogFont(kDialogFonts.welcome_button));
  }
}

void TFormPassword::EnableNameFields(bool enabled) {
  // Edit2, the password field, is left out, so it stays enabled in every mode.
  for (QWidget* control : std::initializer_list<QWidget*>{Edit1, Edit3, Label1, Label3}) {
    control->setEnabled(enabled);
  }
}

void TFormPassword::PrepareNewPlayer() {
  // The last name typed, without its surrounding blanks.
  const std::string& last = settings_.NameOfPlayer;
  // Example: "  Ann  " becomes "Ann"; a name of only blanks gives npos here and becomes empty.
  const auto first = last.find_first_not_of(' ');
  const std::string trimmed = first == std::string::npos
                                  ? std::string()
                                  : last.substr(first, last.find_last_not_of(' ') - first + 1);
  // The new-player marker makes Accept compare both password fields and encode a fresh code.
  game_.PlayerSlot = kNewPlayerSlot;
  EnableNameFields(true);
  Edit1->setText(ToQString(trimmed));
  Edit2->clear();
  Edit3->clear();
}

bool TFormPassword::PrepareSavedGame(int slot, const std::string& slot_line) {
  // For an empty slot nothing is changed and false is returned, so the dialog is not shown.
  if (IsEmptySlot(slot_line)) return false;
  game_.PlayerSlot = slot;
  // Kept for Accept, which reads the stored password code from this line.
  slot_line_ = slot_line;
  Edit1->setText(ToQString(FieldOf(slot_line, kNameField)));
  Edit2->clear();
  Edit3->clear();
  EnableNameFields(false);
  return true;
}

void TFormPassword::PrepareNameChange() {
  // A name change goes through the new-player path: both password fields must match, and a fresh
  // code is made.
  game_.PlayerSlot = kNewPlayerSlot;
  EnableNameFields(true);
  Edit2->clear();
  Edit3->clear();
  // The stored name is cut to its width and stripped of trailing blanks; for all blanks, npos + 1
  // wraps to 0 and everything is erased.
  std::string name = game_.PlayerName.substr(0, kPlayerNameWidth);
  name.erase(name.find_last_not_of(' ') + 1);
  Edit1->setText(ToQString(name));
}

bool TFormPassword::RunModal() {
  // The click sounds before exec, which blocks until the dialog is accepted or rejected.
  PlayClick();
  return exec() == QDialog::Accepted;
}

bool TFormPassword::OpenNewPlayer() {
  PrepareNewPlayer();
  return RunModal();
}

bool TFormPassword::OpenSavedGame(int slot, const std::string& slot_line) {
  if (!PrepareSavedGame(slot, slot_line)) return false;
  return RunModal();
}

bool TFormPassword::OpenNameChange() {
  PrepareNameChange();
  return RunModal();
}

void TFormPassword::showEvent(QShowEvent* event) {
  ApplyFonts();
  // Each opening hides the old error and resets the titles and labels.
  Label4->hide();
  setWindowTitle(Shown(texts::kWelcome));
  Label1->setText(Shown(texts::kEnterName));
  Label2->setText(Shown(texts::kEnterPassword));
  Label3->setText(Shown(texts::kPasswordAgain));
  Button2->setText(Shown(texts::kCancel));
  // Focus is set after the base show: the name field for a new player or name change, the password
  // field for a saved game.
  QDialog::showEvent(event);
  (game_.PlayerSlot == kNewPlayerSlot ? Edit1 : Edit2)->setFocus();
}

void TFormPassword::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  PaintDialogBackground(canvas, 0, 0, width(), height());
}

void TFormPassword::ShowError(const QString& text, QLineEdit* focus) {
  Label4->setText(text);
  Label4->show();
  // Focus moves to the field that needs correcting.
  focus->setFocus();
}

void TFormPassword::Button1Click() {
  PlayClick();
  // When Accept refuses, the dialog stays open with its error line shown.
  if (Accept()) accept();
}

bool TFormPassword::Accept() {
  // Only a completely empty name is refused; a name of blanks passes.
  if (Edit1->text().isEmpty()) {
    ShowError(Shown(texts::kWrongName), Edit1);
    return false;
  }
  // A new player's two fields are compared as typed, before padding.
  if (game_.PlayerSlot == kNewPlayerSlot && Edit2->text() != Edit3->text()) {
    ShowError(Shown(texts::kPasswordsDiffer), Edit2);
    return false;
  }
  // Padded with blanks to kPlayerPasswordWidth, the form both the stored code and a new code are
  // compared and built from.
  const std::string password = PadRight(FromQString(Edit2->text()), kPlayerPasswordWidth);
  // A slot number within the saved-game range means a game is being resumed.
  if (game_.PlayerSlot >= 1 && game_.PlayerSlot <= kSaveSlotCount) {
    const std::string code(FieldOf(slot_line_, kPasswordCodeField));
    const std::optional<std::string> stored = DecodePasswordCode(code);
    // A code that cannot be decoded counts as a wrong password.
    if (!stored || *stored != password) {
      ShowError(Shown(texts::kWrongPassword), Edit2);
      return false;
    }
    // The stored code is kept as it is, not encoded again.
    game_.PlayerPasswordCode = code;
    game_.PlayerPassword = password;
    game_.PlayerName = PadRight(FromQString(Edit1->text()), kPlayerNameWidth);
    return true;
  }
  // New player or name change: the typed name and a freshly encoded code replace the current ones.
  game_.PlayerName = PadRight(FromQString(Edit1->text()), kPlayerNameWidth);
  game_.PlayerPassword = password;
  game_.PlayerPasswordCode = EncodePasswordCode(password);
  return true;
}
