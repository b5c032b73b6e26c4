#include "settings/SettingsFiles.h"

#include "base/Error.h"
#include "record/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

namespace SettingsFiles {

LineReader::LineReader(const QString& path) : m_name(QFileInfo(path).fileName())
{
    m_exists = QFileInfo::exists(path);
    if (!m_exists)
        return;
    QByteArray bytes;
    try {
        bytes = readFileStart(path, MaxFileSize);
    } catch (const VelmoraError& error) {
        // Told with the file's name alone, as the other faults of a settings file are.
        throw VelmoraError(m_name + QStringLiteral(": ") + error.message());
    }
    QStringDecoder decoder("windows-1250");
    const QString text = decoder.decode(bytes);
    // Lines end in CR LF; a lone LF is taken as an ending too, as an editor may have left one.
    m_lines = text.split(u'\n');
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
    if (atEnd() && pastEnd)
        return *pastEnd;
    const int lineNumber = m_next + 1;
    const QString text = line();
    bool ok = false;
    const int32_t value = text.toInt(&ok, 10);
    if (!ok) {
        // A line of a damaged file may be long: the message shows its beginning.
        const QString shown = text.size() > 40 ? text.left(40) + QChar(0x2026) : text;
        throw VelmoraError(QStringLiteral("%1, řádek %2: '%3' není platné celé číslo.")
                               .arg(m_name, QString::number(lineNumber), shown));
    }
    return value;
}

QByteArray encodeLines(const QStringList& lines)
{
    // The code page's characters, byte by byte: what it cannot hold becomes "?", as Windows
    // writes it, where the converter would put the control character 0x1A.
    static const QHash<char16_t, char> bytesOf = [] {
        QHash<char16_t, char> table;
        QStringDecoder decoder("windows-1250");
        for (int byte = 255; byte >= 0; --byte) {
            const char raw = char(byte);
            const QString character = decoder.decode(QByteArrayView(&raw, 1));
            if (!decoder.hasError() && character.size() == 1 && character != QChar(0xFFFD))
                table.insert(character[0].unicode(), raw);
            decoder.resetState();
        }
        return table;
    }();
    QByteArray bytes;
    for (const QString& line : lines) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            // A character outside the basic plane is one "?", not two.
            if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
                ++i;
            bytes += bytesOf.value(line[i].unicode(), '?');
        }
        bytes += "\r\n";
    }
    return bytes;
}

void writeLines(const QString& path, const QStringList& lines)
{
    try {
        writeFileDurably(path, encodeLines(lines));
    } catch (const VelmoraError& error) {
        throw VelmoraError(QStringLiteral("Soubor ") + QFileInfo(path).fileName() +
                           QStringLiteral(" nelze zapsat: ") + error.message());
    }
}

} // namespace SettingsFiles
