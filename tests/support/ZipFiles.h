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
// Reads a ZIP with Python's zipfile: member names in order and their contents.
Members readZipWithPython(const QString& path);
// Runs a command and returns its exit code; its output goes to out when given.
int runProcess(const QString& program, const QStringList& arguments, QString* out = nullptr);

QByteArray cp1250(const QString& text);

// A BMP file of one colour, as a record's picture member holds it.
QByteArray solidBmp(int width, int height, Qt::GlobalColor color);
