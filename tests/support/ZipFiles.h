#pragma once

#include <QByteArray>
#include <QColor>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using Members = QVector<QPair<QString, QByteArray>>;

// Writes a ZIP with Python's zipfile: an archive made by another program than ours.
void writeZipWithPython(const QString& path, const Members& members, bool deflate = true);
// A member as another ZIP tool may store it: the name's bytes as they are, marked as UTF-8 or not.
struct RawMember {
    QByteArray name;
    QByteArray data;
    bool utf8Flag = false;
};
// How the tool writes: the method, data descriptors after the members (bit 3), ZIP64 headers.
struct ZipForm {
    bool deflate = true;
    bool descriptors = false;
    bool zip64 = false;
};
void writeZipWithRawNames(const QString& path, const QVector<RawMember>& members,
                          ZipForm form = {});
QByteArray cp852(const QString& text);
// The bytes of a file or a Qt resource.
QByteArray resourceBytes(const QString& path);

// The records packed with each ZIP method of 7-Zip and Python that libzip cannot read, all of the
// same record "Žluťoučký kůň" (tests/fixtures/methods/make.sh wrote them); Python reads the last.
struct PackedRecord {
    const char* fixture;
    const char* packedWith;
};
inline constexpr PackedRecord PackedRecords[] = {
    {"methods/7zip-deflate64.vmz", "7-Zip Deflate64"},
    {"methods/7zip-lzma.vmz", "7-Zip LZMA"},
    {"methods/7zip-lzma-no-end-marker.vmz", "7-Zip LZMA without the end marker"},
    {"methods/7zip-xz.vmz", "7-Zip XZ"},
    {"methods/7zip-ppmd.vmz", "7-Zip PPMd"},
    {"methods/python-lzma.vmz", "Python ZIP_LZMA"},
};
inline QString fixturePath(const char* name)
{
    return QStringLiteral(VELMORA_TEST_FIXTURES) + QString::fromUtf8(name);
}

// Reads a ZIP with Python's zipfile: member names in order and their contents.
Members readZipWithPython(const QString& path);
// The same for several archives, in one run of Python.
QVector<Members> readZipsWithPython(const QStringList& paths);
// Runs a command and returns its exit code; its output goes to out when given.
int runProcess(const QString& program, const QStringList& arguments, QString* out = nullptr);

QByteArray cp1250(const QString& text);

// A BMP file of one colour, as a record's picture member holds it.
QByteArray solidBmp(int width, int height, Qt::GlobalColor color);
