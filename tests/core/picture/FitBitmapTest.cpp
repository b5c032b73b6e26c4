#include "picture/Picture.h"

#include "base/Error.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

TEST(FitBitmap, RectanglesOfTheGivenSources)
{
    struct Row {
        int w, h;
        QRect drawn;
    };
    // Several sizes are one short of the exact ratio because the scale factor lies just below its
    // true value: 100 × 200 scales by 2.4, and the width becomes 239, not 240. The 500 × 450 row
    // pins the negative top of a picture taller than the canvas.
    const Row rows[] = {
        {300, 150, QRect(0, 80, 640, 319)},  {1920, 1080, QRect(0, 60, 640, 359)},
        {100, 200, QRect(200, 0, 239, 480)}, {7, 7, QRect(80, 0, 479, 480)},
        {500, 450, QRect(0, -48, 640, 576)}, {640, 480, QRect(0, 0, 640, 480)},
        {800, 600, QRect(0, 0, 640, 480)},   {1024, 768, QRect(0, 0, 640, 480)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(fitRectangle(r.w, r.h), r.drawn) << r.w << "x" << r.h;
}

TEST(FitBitmap, DrawsOnWhiteBands)
{
    QImage wide(1920, 1080, QImage::Format_RGB32);
    wide.fill(Qt::black);
    // The drawn area is 359 rows high from row 60, so its last row is 418.
    const QImage fitted = FitBitmap(wide);
    ASSERT_EQ(fitted.size(), QSize(640, 480));
    EXPECT_EQ(fitted.pixel(320, 59), qRgb(255, 255, 255)); // 60 white rows above
    EXPECT_EQ(fitted.pixel(320, 60), qRgb(0, 0, 0));
    EXPECT_EQ(fitted.pixel(320, 418), qRgb(0, 0, 0));
    EXPECT_EQ(fitted.pixel(320, 419), qRgb(255, 255, 255)); // 61 white rows below

    QImage tall(100, 200, QImage::Format_RGB32);
    tall.fill(Qt::black);
    const QImage upright = FitBitmap(tall);
    // The width of 239 from column 200 ends at column 438; the pixels on both sides of each edge
    // are tested.
    EXPECT_EQ(upright.pixel(199, 240), qRgb(255, 255, 255));
    EXPECT_EQ(upright.pixel(200, 240), qRgb(0, 0, 0));
    EXPECT_EQ(upright.pixel(438, 240), qRgb(0, 0, 0));
    EXPECT_EQ(upright.pixel(439, 240), qRgb(255, 255, 255));
}

TEST(PictureFit, KeepsFourToThree)
{
    EXPECT_EQ(pictureFit(400, 240, 400, 240), QRect(40, 0, 320, 240));
    EXPECT_EQ(pictureFit(320, 300, 320, 300), QRect(0, 30, 320, 240));
    EXPECT_EQ(pictureFit(320, 240, 320, 240), QRect(0, 0, 320, 240));
    // 10 × 0.75 = 7.5 is cut to 7, and the halves are cut separately: 120 - 3 = 117.
    EXPECT_EQ(pictureFit(10, 240, 10, 240), QRect(0, 117, 10, 7));
}

// A JPEG whose EXIF says how the camera was held (orientation 6: turn 90° clockwise to show).
QByteArray jpegWithOrientation(const QImage& image, quint16 orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    // APP1: "Exif", a little-endian TIFF header and one IFD entry, Orientation (0x0112, SHORT).
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0", 2);                   // one entry
    tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8); // tag, type, count
    tiff += char(orientation & 0xff) + QByteArray(1, char(orientation >> 8)) + QByteArray(2, '\0');
    tiff += QByteArray(4, '\0'); // no next IFD
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    const quint16 length = quint16(exif.size() + 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += exif;
    return jpeg.left(2) + segment + jpeg.mid(2); // right after the start of the image
}

// A phone's photo, stored lying on its side with orientation 6, stands upright in the record:
// the left half (red) of the stored picture becomes its top.
TEST(FitPictureFile, APhotoStandsAsThePhoneHeldIt)
{
    QImage stored(400, 200, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    QTemporaryDir dir;
    const struct {
        quint16 orientation;
        QRect drawn;   // where the picture lies on the 640 × 480 bitmap
        bool redOnTop; // else red on the left
    } rows[] = {{1, QRect(0, 80, 640, 320), false}, {6, QRect(200, 0, 240, 480), true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.orientation);
        const QString path = dir.filePath(QStringLiteral("foto%1.jpg").arg(r.orientation));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpegWithOrientation(stored, r.orientation));
        file.close();
        const QImage fitted = fitPictureFile(path, "JPEG");
        ASSERT_EQ(fitted.size(), QSize(640, 480));
        const auto near = [](QRgb pixel, QColor colour) {
            return qAbs(qRed(pixel) - colour.red()) + qAbs(qGreen(pixel) - colour.green()) +
                       qAbs(qBlue(pixel) - colour.blue()) <
                   60;
        };
        const QRect d = r.drawn;
        EXPECT_TRUE(near(fitted.pixel(d.left() + 5, d.top() + 5), Qt::red));
        const QPoint far =
            r.redOnTop ? QPoint(d.left() + 5, d.bottom() - 5) : QPoint(d.right() - 5, d.top() + 5);
        EXPECT_TRUE(near(fitted.pixel(far), Qt::blue));
        EXPECT_TRUE(near(fitted.pixel(d.left() - 3 < 0 ? 320 : d.left() - 3,
                                      d.left() - 3 < 0 ? d.top() - 3 : 240),
                         Qt::white));
    }
}

// The peak of the process's resident memory in MiB.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    EXPECT_TRUE(status.open(QIODevice::ReadOnly));
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// A BMP of 86 bytes that says it is 1 × 184,549,376 pixels is refused as a damaged picture is,
// before anything of it is decoded.
TEST(FitPictureFile, APictureLargerThanAnyCameraMakesIsRefusedUndecoded)
{
    QByteArray bmp("BM", 2);
    const auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    const auto le16 = [](quint16 v) {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    bmp += le32(86) + le32(0) + le32(54);
    bmp += le32(40) + le32(1) + le32(184549376) + le16(1) + le16(24) + le32(0) + le32(0) +
           le32(2835) + le32(2835) + le32(0) + le32(0);
    bmp += QByteArray(86 - bmp.size(), '\x7f');
    ASSERT_EQ(bmp.size(), 86);
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("obrovský.bmp"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bmp);
    file.close();
    // A damaged picture: a whole one cut inside its header.
    QImage whole(64, 48, QImage::Format_RGB32);
    whole.fill(Qt::green);
    QByteArray cut;
    QBuffer buffer(&cut);
    buffer.open(QIODevice::WriteOnly);
    whole.save(&buffer, "BMP");
    cut.truncate(30);
    const QString damaged = dir.filePath(QStringLiteral("poškozený.bmp"));
    QFile damagedFile(damaged);
    ASSERT_TRUE(damagedFile.open(QIODevice::WriteOnly));
    damagedFile.write(cut);
    damagedFile.close();
    const auto reason = [](const QString& path, bool fit) {
        try {
            fit ? fitPictureFile(path, "BMP") : readPicture(path, "BMP");
        } catch (const VelmoraError& e) {
            return e.message().section(QStringLiteral(": "), 1).toStdString();
        }
        return std::string("(read)");
    };
    const double before = peakMegabytes();
    for (const bool fit : {true, false}) {
        SCOPED_TRACE(fit ? "chosen" : "stored");
        EXPECT_EQ(reason(huge, fit), reason(damaged, fit));
        EXPECT_NE(reason(huge, fit), "(read)");
    }
    EXPECT_LT(peakMegabytes() - before, 150);
}

} // namespace
