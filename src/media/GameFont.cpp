/*
 * Writes the embedded font resource into the temporary folder, registers it with Qt's application
 * font database, and picks the faces the windows draw with. One shared id holds the registration,
 * with -1 meaning none: InstallGameFont sets it, RemoveGameFont clears it and GameFontFamily reads
 * it, so SelectFontFaces(true) gives the real family only after a successful install.
 */
#include "media/GameFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QMessageBox>

#include "media/Resources.h"
#include "media/Sounds.h"

namespace zagadrix {
namespace {

// A reference to one static, so all three functions see the same registration.
int& FontId() {
  static int id = -1;
  return id;
}

}  // namespace

QString GameFontFilePath() { return TempDir() + QStringLiteral("oldcyr_bold.ttf"); }

bool InstallGameFont() {
  const QString path = GameFontFilePath();
  if (!QFile::exists(path)) {
    QFile file(path);
    const QByteArray font = ResourceBytes(QStringLiteral("OLDCYRBOLD"));
    // A short write or failed flush removes the partial file, so the next start writes it again
    // instead of finding it present.
    if (!file.open(QIODevice::WriteOnly) || file.write(font) != font.size() || !file.flush()) {
      file.remove();
      QMessageBox::warning(nullptr, QStringLiteral("Загадрикс"),
                           QStringLiteral("Не могу записать файл %1").arg(path));
      return false;
    }
  }
  // Registers at most once per process.
  if (FontId() < 0) FontId() = QFontDatabase::addApplicationFont(path);
  return FontId() >= 0;
}

void RemoveGameFont() {
  if (FontId() >= 0) QFontDatabase::removeApplicationFont(FontId());
  FontId() = -1;
  QFile::remove(GameFontFilePath());
}

QString GameFontFamily() {
  if (FontId() >= 0) {
    const QStringList families = QFontDatabase::applicationFontFamilies(FontId());
    if (!families.isEmpty()) return families.first();
  }
  return kGameFontName;
}

TFontFaces& Faces() {
  static TFontFaces faces{kGameFontName, kGameFontName, QStringLiteral("FixedSys")};
  return faces;
}

void SelectFontFaces(bool own_font) {
  const QString face = own_font ? GameFontFamily() : QStringLiteral("Times New Roman");
  Faces().UiFace = face;
  Faces().DrawFace = face;
  Faces().FixedFace = QStringLiteral("FixedSys");
}

}  // namespace zagadrix
