/*
 * Finds compiled-in resources under ":/res" by name regardless of case and returns their path,
 * bytes or decoded picture. A lower-case index, built once, maps each name to its registered
 * spelling. ResourcePath looks names up in that index and FindResourceBytes reads the file at the
 * path it gives. ResourceBytes adds a qCritical report when the name is absent, and ResourceImage
 * decodes those bytes.
 */
#include "media/Resources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QtDebug>

namespace zagadrix {
namespace {

constexpr char kResourceRoot[] = ":/res";

// Lower-case name -> registered name, built once from the compiled-in resource folder.
const QHash<QString, QString>& NameIndex() {
  // Built on the first call. If two registered names differ only in case, the one inserted later
  // in name order replaces the earlier.
  static const QHash<QString, QString> index = [] {
    QHash<QString, QString> map;
    const QStringList names = QDir(kResourceRoot).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) map.insert(name.toLower(), name);
    return map;
  }();
  return index;
}

}  // namespace

QString ResourcePath(const QString& name) {
  const auto it = NameIndex().constFind(name.toLower());
  if (it == NameIndex().constEnd()) return {};
  return QString::fromLatin1(kResourceRoot) + QLatin1Char('/') + it.value();
}

std::optional<QByteArray> FindResourceBytes(const QString& name) {
  const QString path = ResourcePath(name);
  if (path.isEmpty()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

QByteArray ResourceBytes(const QString& name) {
  std::optional<QByteArray> bytes = FindResourceBytes(name);
  if (!bytes) {
    qCritical("Missing resource \"%s\"", qUtf8Printable(name));
    return {};
  }
  return *bytes;
}

QImage ResourceImage(const QString& name) {
  QByteArray bytes = ResourceBytes(name);
  // Empty bytes give a null image with no decode attempt and no further report. This covers a
  // missing name, already reported, and an existing empty file.
  if (bytes.isEmpty()) return {};
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull()) {
    qCritical("Resource \"%s\" is not a readable picture: %s", qUtf8Printable(name),
              qUtf8Printable(reader.errorString()));
  }
  return image;
}

QStringList ResourceNames() {
  QStringList names = NameIndex().values();
  names.sort();
  return names;
}

QString FlagResourceName(int continent, int row) {
  // The row is zero-padded to three digits, so continent 2, row 7 gives "Flag2-007".
  return QStringLiteral("Flag%1-%2").arg(continent).arg(row, 3, 10, QLatin1Char('0'));
}

}  // namespace zagadrix
