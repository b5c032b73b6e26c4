/*
 * Reads and writes settings files as Windows-1250 text with one value per line. LineReader loads
 * the whole file at construction and then hands the lines out in order, so values must be read in
 * the order they were written. writeLines encodes the list and replaces the file by way of a
 * temporary one. Failures surface as VelmoraError carrying the file's plain name.
 */
#include "shell/SettingsFiles.h"

#include "shell/Error.h"
#include "store/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace SettingsFiles {

LineReader::LineReader(const QString& path) : m_name(QFileInfo(path).fileName())
{
    QFile file(path);
    m_exists = file.exists();
    // A missing file is no error: the reader just has no lines and is at its end at once.
    if (!m_exists)
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw VelmoraError(QStringLiteral("%1: %2").arg(m_name, file.errorString()));
    QStringDecoder decoder("windows-1250");
    const QString text = decoder.decode(file.readAll());
    // Lines end in CR LF; a lone LF is taken as an ending too, as an editor may have left one.
    m_lines = text.split(u'\n');
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece after the final line end; that
    // piece is not a line. split returns at least one piece, so last() is valid even for an empty
    // file.
    if (m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QString& line : m_lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
}

QString LineReader::line()
{
    return atEnd() ? QString() : m_lines[m_next++];
}

int32_t LineReader::number(std::optional<int32_t> pastEnd)
{
    // The fallback covers only a file that ends early; a blank or malformed line still throws.
    // Without a fallback, reading past the end throws too, since empty text is no number.
    if (atEnd() && pastEnd)
        return *pastEnd;
    // Taken before line() advances m_next, and counted from 1 for the message.
    const int lineNumber = m_next + 1;
    const QString text = line();
    bool ok = false;
    const int32_t value = text.toInt(&ok, 10);
    if (!ok)
        throw VelmoraError(QStringLiteral("%1, řádek %2: '%3' není platné celé číslo.")
                               .arg(m_name, QString::number(lineNumber), text));
    return value;
}

QByteArray encodeLines(const QStringList& lines)
{
    QStringEncoder encoder("windows-1250");
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

void writeLines(const QString& path, const QStringList& lines)
{
    const QString temporary = siblingTempPath(path);
    try {
        writeWholeFile(temporary, encodeLines(lines));
        // The target stays untouched until the new content is completely written, so a failed
        // write leaves the old settings in place.
        replaceFileDurably(temporary, path);
    } catch (const VelmoraError& error) {
        QFile::remove(temporary);
        // The reason without the name of the temporary file.
        QString reason = error.message();
        const QString prefix = QDir::toNativeSeparators(temporary) + QStringLiteral(": ");
        if (reason.startsWith(prefix))
            reason.remove(0, prefix.size());
        throw VelmoraError(
            QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QFileInfo(path).fileName(), reason));
    }
}

} // namespace SettingsFiles
