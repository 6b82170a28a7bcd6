#include "media/Resources.h"

#include <QFile>
#include <QtDebug>

namespace zagadrix {

QString ResourcePath(const QString& name) { return QStringLiteral(":/res/") + name; }

QByteArray ResourceBytes(const QString& name) {
  QFile file(ResourcePath(name));
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning() << "missing resource" << name;
    return {};
  }
  return file.readAll();
}

QImage ResourceImage(const QString& name) {
  QImage image;
  if (!image.loadFromData(ResourceBytes(name))) return {};
  return image;
}

}  // namespace zagadrix
