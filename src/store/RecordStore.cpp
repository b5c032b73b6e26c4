#include "store/RecordStore.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace RecordStore {

QVector<Entry> listRecords(const QString& filesDir)
{
    // Without its folder the program lists nothing, never the current folder.
    if (filesDir.isEmpty())
        return {};
    const QDir dir(filesDir);
    const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    QVector<Entry> entries;
    entries.reserve(files.size());
    for (const QString& file : files) {
        if (!file.endsWith(QLatin1String(".vmz"), Qt::CaseInsensitive))
            continue;
        // The extension is cut at the last dot once, so a name with dots keeps them.
        entries.push_back({file.left(file.lastIndexOf(u'.')), file});
    }

    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QVector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    // Folding the case first keeps the order case-blind under the C locale too, whose collation
    // compares code points.
    for (const Entry& e : entries)
        keys.push_back(collator.sortKey(e.name.toCaseFolded()));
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
    for (int i : order)
        sorted.push_back(entries[i]);
    return sorted;
}

QString findFileIgnoringCase(const QString& dir, const QString& fileName)
{
    const QDir folder(dir);
    const QString exact = folder.filePath(fileName);
    if (QFileInfo::exists(exact) || fileName.isEmpty())
        return exact;
    const QStringList all =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& candidate : all) {
        if (candidate.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder.filePath(candidate);
    }
    return exact;
}

bool existsIgnoringCase(const QString& dir, const QString& fileName)
{
    return QFileInfo::exists(findFileIgnoringCase(dir, fileName));
}

} // namespace RecordStore
