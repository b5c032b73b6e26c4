// The five settings files: any bytes are read up to the first bad line without a crash, and
// the reading never takes more than a settings file can hold. The input is split at NUL bytes
// into config.ini, colw.ini, cbar.ini, winpos.ini and font.ini; a missing part is no file.
#include "record/SafeFile.h"
#include "settings/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    const QString folder = root.path() + u'/';
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\0');
    const char* const names[] = {"config.ini", "colw.ini", "cbar.ini", "winpos.ini", "font.ini"};
    for (int i = 0; i < 5; ++i) {
        const QString path = folder + QLatin1String(names[i]);
        if (i < parts.size())
            writeWholeFile(path, parts[i]);
        else
            QFile::remove(path);
    }
    const StoredSettings stored = SettingsFiles::readAll(folder);
    if (stored.columnWidths.size() > 2 || stored.bandLefts.size() > 6)
        std::abort();
    // A reading that stopped names the file where it stopped.
    bool named = stored.error.isEmpty();
    for (const char* file : names)
        named = named || stored.error.startsWith(QLatin1String(file));
    if (!named)
        std::abort();
    return 0;
}
