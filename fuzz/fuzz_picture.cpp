// The picture reader: any bytes as a BMP or a JPEG file either give the 640 × 480 picture or
// fail with an error.
#include "base/Error.h"
#include "picture/Picture.h"
#include "record/SafeFile.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    static QTemporaryDir root;
    if (size == 0)
        return 0;
    // The first byte picks the format.
    const bool jpeg = data[0] & 1;
    const QString path = root.filePath(jpeg ? QStringLiteral("p.jpg") : QStringLiteral("p.bmp"));
    writeWholeFile(path, QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    try {
        const QImage picture = fitPictureFile(path, pictureFormatOf(path));
        if (picture.size() != QSize(PictureWidth, PictureHeight))
            std::abort();
    } catch (const VelmoraError&) {
    }
    return 0;
}
