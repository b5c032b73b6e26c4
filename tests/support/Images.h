#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRect>

// Whether any pixel of the area is not white.
inline bool inked(const QImage& image, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

// A record's picture as its archive holds it: a 640 × 480 bitmap of one colour.
inline QByteArray pictureMember(Qt::GlobalColor colour)
{
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bitmap;
}
