#pragma once

#include <QString>
#include <QStringList>

// A record store is a folder of *.vmz files whose names are told apart without regard to case.
namespace RecordStore {

struct Entry {
    QString name;           // the record name shown in the list
    char extension[4] = {}; // ".vmz" as it is spelt on disk
    // The archive's file name as it is on disk.
    QString fileName() const { return name + QLatin1String(extension, 4); }
};

// The records of filesDir: plain, not hidden files whose extension is ".vmz" in any case, sorted
// without regard to case by the collation of the default locale.
QVector<Entry> listRecords(const QString& filesDir);

// The path of the file in dir whose name equals fileName without regard to case; the exact path
// when there is no such file. The exact spelling wins when it exists.
QString findFileIgnoringCase(const QString& dir, const QString& fileName);

bool existsIgnoringCase(const QString& dir, const QString& fileName);

} // namespace RecordStore
