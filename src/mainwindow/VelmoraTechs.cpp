/*
 * Works out where pictures and panel controls go and draws pictures onto a fixed 640 × 480 canvas.
 * FitBitmap asks fitRectangle for the target area and paints there, while listPanelLayout and
 * pictureFit only return rectangles for the caller to apply. Fractions of a pixel are cut off, not
 * rounded.
 */
#include "mainwindow/VelmoraTechs.h"

#include <QPainter>

namespace {

// The scale factor is a double; the product is formed in extended precision and truncated.
int scaled(int value, double factor)
{
    // Where long double is wider than double, 1080 × (640.0 / 1920) stays just below 360 and gives
    // 359; a double product would round up to 360.
    return int(static_cast<long double>(value) * static_cast<long double>(factor));
}

} // namespace

QRect fitRectangle(int width, int height)
{
    // A square source takes the height branch below. A source wider than tall but narrower than
    // 4:3 overshoots: 500 × 450 gives h = 576 and top = -48, so the painter clips it above and
    // below.
    if (width > height) {
        const double f = 640.0 / width;
        const int h = scaled(height, f);
        return QRect(0, (PictureHeight - h) / 2, PictureWidth, h);
    }
    const double f = 480.0 / height;
    const int w = scaled(width, f);
    return QRect((PictureWidth - w) / 2, 0, w, PictureHeight);
}

QImage FitBitmap(const QImage& source)
{
    QImage dest(PictureWidth, PictureHeight, QImage::Format_RGB32);
    dest.fill(Qt::white);
    // fitRectangle divides by a side of the source, so an empty one stops here and yields a plain
    // white picture.
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return dest;
    QPainter painter(&dest);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fitRectangle(source.width(), source.height()), source);
    return dest;
}

ListPanelLayout listPanelLayout(int newWidth, int newHeight, int listTop, int buttonHeight)
{
    ListPanelLayout layout;
    // For newWidth 200, previous covers x 0 to 97 and next x 101 to 198, which leaves three free
    // pixels between them.
    const int half = newWidth / 2;
    layout.list = QRect(1, listTop, newWidth - 2, newHeight - buttonHeight - 2);
    layout.previous = QRect(0, newHeight - buttonHeight, half - 2, buttonHeight);
    layout.next = QRect(half + 1, newHeight - buttonHeight, half - 2, buttonHeight);
    return layout;
}

QRect pictureFit(int clientWidth, int clientHeight, int outerWidth, int outerHeight)
{
    const long double fourThirds = 4.0L / 3.0L;
    const long double threeQuarters = 0.75L;
    // Compares the ratio in whole numbers. 400 × 240 gives 1200 > 960, so the height rules: width
    // 320, left 200 - 160 = 40.
    if (3 * clientWidth > 4 * clientHeight) {
        const int width = int(static_cast<long double>(clientHeight) * fourThirds);
        return QRect(outerWidth / 2 - width / 2, 0, width, clientHeight);
    }
    const int height = int(static_cast<long double>(clientWidth) * threeQuarters);
    return QRect(0, outerHeight / 2 - height / 2, clientWidth, height);
}
