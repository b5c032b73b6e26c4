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

// Reads a ZIP with Python's zipfile: member names in order and their contents.
Members readZipWithPython(const QString& path);
// The same for several archives, in one run of Python.
QVector<Members> readZipsWithPython(const QStringList& paths);
// Runs a command and returns its exit code; its output goes to out when given.
int runProcess(const QString& program, const QStringList& arguments, QString* out = nullptr);

QByteArray cp1250(const QString& text);

// A BMP file of one colour, as a record's picture member holds it.
QByteArray solidBmp(int width, int height, Qt::GlobalColor color);
