#pragma once

#include <QImage>
#include <QRect>

// The size every record picture is brought to.
inline constexpr int PictureWidth = 640;
inline constexpr int PictureHeight = 480;

// Where FitBitmap draws a source of the given size on the 640 × 480 picture.
QRect fitRectangle(int width, int height);

// Draws source, keeping its shape, onto a new white 640 × 480 bitmap.
QImage FitBitmap(const QImage& source);
// The same for a source already scaled down from a picture of originalSize.
QImage FitBitmap(const QImage& source, QSize originalSize);

// Reads a picture file in the given format, its content not guessed; a picture that states a
// side over 30,000 pixels or more than 100 megapixels is refused before it is decoded, as a
// damaged one is, and a decode over 1 GiB is refused. Throws VelmoraError naming the file.
QImage readPicture(const QString& path, const char* format);

// The picture format that a file's extension names, in any case: "JPEG" for .jpg and .jpeg,
// "BMP" for .bmp; null for any other.
const char* pictureFormatOf(const QString& path);

// Reads a picture file in the given format, turned as its EXIF orientation says, and fits it as
// FitBitmap does. A large JPEG is
// decoded at a reduced size by the decoder itself, so a camera photo is never held at full
// size; a picture whose full decode would exceed 1 GiB is refused. Throws VelmoraError.
QImage fitPictureFile(const QString& path, const char* format);

// The picture control kept at 4:3 inside its frame.
QRect pictureFit(int clientWidth, int clientHeight, int outerWidth, int outerHeight);
