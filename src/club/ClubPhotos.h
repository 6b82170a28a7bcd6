// Members' photos as the club windows show them: the member's own photo and the chairman's,
// downloaded from the club, and a photo chosen on disk for upload, which must be a JPEG of
// exactly 200 × 250 pixels.
#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <string>

namespace zagadrix {

// The size of every member's photo.
inline constexpr int kPhotoWidth = 200;
inline constexpr int kPhotoHeight = 250;

// The own photo and the chairman's photo of the running program. Club().OwnPhotoLoaded and
// Club().ChairmanPhotoLoaded say whether they hold a downloaded photo.
QImage& OwnPhotoPicture();
QImage& ChairmanPhotoPicture();

// Downloads the photo of `nick` from the club's photo address into `target`. True when it
// arrived and decoded as a JPEG; otherwise false with `target` left as it was.
bool FetchPhotoInto(const std::string& nick, QImage& target);

// Loads `path` as a JPEG picture: only JPEG content counts, whatever the file's name says.
// Nothing when the file is missing or is no JPEG.
std::optional<QImage> LoadJpegFile(const QString& path);
// LoadJpegFile, when the picture is exactly 200 × 250.
std::optional<QImage> LoadMemberPhoto(const QString& path);

}  // namespace zagadrix
