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

// Geometry of the record-list panel for its new size.
struct ListPanelLayout {
    QRect list;
    QRect previous; // SpeedButton8
    QRect next;     // SpeedButton9
};
ListPanelLayout listPanelLayout(int newWidth, int newHeight, int listTop, int buttonHeight);

// The picture control kept at 4:3 inside its frame.
QRect pictureFit(int clientWidth, int clientHeight, int outerWidth, int outerHeight);
