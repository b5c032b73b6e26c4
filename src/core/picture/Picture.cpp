#include "picture/Picture.h"

#include "base/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

// The scale factor is a double; the product is formed in extended precision and truncated.
int scaled(int value, double factor)
{
    // The fraction is dropped, not rounded: a 3000 × 2000 source gives 2000 * 0.2133 = 426.67, so
    // 426 rows, placed from row (480 - 426) / 2 = 27.
    return int(static_cast<long double>(value) * static_cast<long double>(factor));
}

} // namespace

QRect fitRectangle(int width, int height)
{
    // Both sides must be above zero, since the larger one is a divisor; callers here test that
    // first. A square source takes the second way: 480 × 480 from column 80.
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
    return FitBitmap(source, source.size());
}

QImage FitBitmap(const QImage& source, QSize originalSize)
{
    QImage dest(PictureWidth, PictureHeight, QImage::Format_RGB32);
    dest.fill(Qt::white);
    if (source.isNull() || originalSize.width() <= 0 || originalSize.height() <= 0)
        return dest;
    QPainter painter(&dest);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The rectangle follows the original size even when source was decoded smaller; drawImage
    // stretches source to fill it.
    painter.drawImage(fitRectangle(originalSize.width(), originalSize.height()), source);
    return dest;
}

namespace {

// Beyond what a camera or a scanner makes: a picture that says it is larger is refused as a
// damaged one before anything of it is decoded (a BMP of 86 bytes may claim 184 million rows).
constexpr int MaxPictureSide = 30000;
constexpr qint64 MaxPicturePixels = 100'000'000;

QImage readWith(QImageReader& reader, const QString& path)
{
    // A 100-megapixel scan still decodes; a header claiming absurd sizes does not.
    QImageReader::setAllocationLimit(1024);
    const QSize declared = reader.size();
    if (declared.isValid() &&
        (declared.width() > MaxPictureSide || declared.height() > MaxPictureSide ||
         qint64(declared.width()) * declared.height() > MaxPicturePixels))
        throw VelmoraError(QStringLiteral("%1: %2").arg(
            QFileInfo(path).fileName(),
            QCoreApplication::translate("QImageReader", "Unable to read image data")));
    const QImage image = reader.read();
    if (image.isNull())
        throw VelmoraError(
            QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reader.errorString()));
    return image;
}

// The format is the one the file's name gives, never guessed from its content.
void prepare(QImageReader& reader)
{
    // With the transform on, a photo marked as turned by 90 degrees would come out with its sides
    // swapped against reader.size(), and fitPictureFile would draw it out of shape.
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(false);
}

} // namespace

const char* pictureFormatOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The dot is sought in the file name alone, so one in a folder's name does not count.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot).toUpper();
    if (extension == QLatin1String(".JPG") || extension == QLatin1String(".JPEG"))
        return "JPEG";
    if (extension == QLatin1String(".BMP"))
        return "BMP";
    return nullptr;
}

QImage readPicture(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    prepare(reader);
    return readWith(reader, path);
}

QImage fitPictureFile(const QString& path, const char* format)
{
    QImageReader reader(path, format);
    prepare(reader);
    // A phone's photo stands as the phone held it: the orientation its file states is applied.
    reader.setAutoTransform(true);
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize stored = reader.size();
    const QSize original = turned ? stored.transposed() : stored;
    if (original.width() > 0 && original.height() > 0 &&
        reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize target = fitRectangle(original.width(), original.height()).size();
        // The decoder scales the picture as stored, before turning it.
        if (target.width() < original.width() && target.height() < original.height())
            reader.setScaledSize(turned ? target.transposed() : target);
    }
    const QImage image = readWith(reader, path);
    return FitBitmap(image, original.isValid() ? original : image.size());
}

QRect pictureFit(int clientWidth, int clientHeight, int outerWidth, int outerHeight)
{
    const long double fourThirds = 4.0L / 3.0L;
    const long double threeQuarters = 0.75L;
    // The whole-number test finds a client area wider than 4:3. An area of 800 × 500 gives width
    // 666, and with an outer width of 800 it starts at 400 - 333 = 67.
    if (3 * clientWidth > 4 * clientHeight) {
        const int width = int(static_cast<long double>(clientHeight) * fourThirds);
        return QRect(outerWidth / 2 - width / 2, 0, width, clientHeight);
    }
    const int height = int(static_cast<long double>(clientWidth) * threeQuarters);
    return QRect(0, outerHeight / 2 - height / 2, clientWidth, height);
}
