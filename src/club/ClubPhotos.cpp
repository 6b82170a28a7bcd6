/*
 * Keeps the two shared photo pictures and fills them from a download or a file on disk, always
 * through DecodeJpeg.
 */
#include "club/ClubPhotos.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "club/ClubAddresses.h"
#include "club/UUsers.h"

namespace zagadrix {

namespace {

// Decodes JPEG bytes with the JPEG reader only, so another kind of picture is no photo.
std::optional<QImage> DecodeJpeg(const QByteArray& bytes) {
  // A JPEG stream starts with the bytes FF D8, so anything without them, or shorter than three
  // bytes, is refused before any decoding.
  if (bytes.size() < 3 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8) {
    return std::nullopt;
  }
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer, "jpeg");
  // With detection off, a PNG given the bytes of a JPEG name is not read by another reader, so it
  // fails here.
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

}  // namespace

QImage& OwnPhotoPicture() {
  // One function-local picture per program, built empty at the first call.
  static QImage picture;
  return picture;
}

QImage& ChairmanPhotoPicture() {
  static QImage picture;
  return picture;
}

bool FetchPhotoInto(const std::string& nick, QImage& target) {
  const auto bytes = club::FetchPhoto(club::Addresses().Photos(), nick);
  if (!bytes) return false;
  auto image = DecodeJpeg(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
  if (!image) return false;
  // Only a decoded picture replaces the target, so a failed download keeps the earlier photo.
  target = *image;
  return true;
}

std::optional<QImage> LoadJpegFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return DecodeJpeg(file.readAll());
}

std::optional<QImage> LoadMemberPhoto(const QString& path) {
  auto image = LoadJpegFile(path);
  // A JPEG of another size, 250 × 200 for example, is refused.
  if (!image || image->width() != kPhotoWidth || image->height() != kPhotoHeight) {
    return std::nullopt;
  }
  return image;
}

}  // namespace zagadrix
