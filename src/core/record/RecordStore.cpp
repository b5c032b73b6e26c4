#include "record/RecordStore.h"

#include "record/SafeFile.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace RecordStore {

namespace {

bool hasRecordExtension(const char* name, size_t length)
{
    return length > 4 && name[length - 4] == '.' && (name[length - 3] | 0x20) == 'v' &&
           (name[length - 2] | 0x20) == 'm' && (name[length - 1] | 0x20) == 'z';
}

// The records of a folder: its plain, visible files whose names end in ".vmz" in any case. The
// type comes from the folder entry itself; only where it is unknown or a link is the file asked.
QVector<Entry> recordFiles(const QString& folder)
{
    QVector<Entry> entries;
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return entries;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.') // hidden, and the folder's own entries
            continue;
        const size_t length = std::strlen(name);
        if (!hasRecordExtension(name, length))
            continue;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info {};
            regular = ::fstatat(fd, name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (!regular)
            continue;
        // The extension is cut once, so a name with dots keeps them.
        Entry record{QFile::decodeName(QByteArray::fromRawData(name, qsizetype(length - 4))), {}};
        std::memcpy(record.extension, name + length - 4, 4);
        entries.push_back(std::move(record));
    }
    ::closedir(dir);
    return entries;
}

} // namespace

QVector<Entry> listRecords(const QString& filesDir)
{
    // Without its folder the program lists nothing, never the current folder.
    if (filesDir.isEmpty())
        return {};
    QVector<Entry> entries = recordFiles(filesDir);

    const QLocale locale;
    QCollator collator{locale};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The C locale's collation compares code points, case and all: fold the case first there.
    const bool foldCase = locale.language() == QLocale::C;
    QVector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const Entry& e : std::as_const(entries))
        keys.push_back(collator.sortKey(foldCase ? e.name.toCaseFolded() : e.name));
    QVector<int> order(entries.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[a].compare(keys[b]);
        if (c != 0)
            return c < 0;
        return entries[a].name.compare(entries[b].name, Qt::CaseInsensitive) < 0;
    });
    QVector<Entry> sorted;
    sorted.reserve(entries.size());
    for (int i : std::as_const(order))
        sorted.push_back(std::move(entries[i]));
    return sorted;
}

QString findFileIgnoringCase(const QString& dir, const QString& fileName)
{
    const QDir folder(dir);
    const QString exact = pathInside(dir, fileName);
    if (exact.isEmpty() || QFileInfo::exists(exact))
        return exact;
    const QStringList all =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& candidate : all) {
        if (candidate.compare(fileName, Qt::CaseInsensitive) == 0)
            return pathInside(dir, candidate);
    }
    return exact;
}

bool existsIgnoringCase(const QString& dir, const QString& fileName)
{
    return QFileInfo::exists(findFileIgnoringCase(dir, fileName));
}

} // namespace RecordStore
