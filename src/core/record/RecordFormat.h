#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Names and paths of a record and its members.
namespace RecordNames {
inline const QString ArchiveExtension = QStringLiteral(".vmz");
// The characters a record name may not contain.
inline const QString ForbiddenCharacters = QStringLiteral("/*\\:\"<>?|");

QString fromArchivePath(const QString& archivePath); // file name less ".vmz"
QString archivePath(const QString& filesDir, const QString& name);
QString tableMember(const QString& name);   // name.tbl
QString textMember(const QString& name);    // name.txt
QString pictureMember(const QString& name); // name1.bmp
bool containsForbiddenCharacter(const QString& name);
// What is wrong with a new record name beyond its characters: a leading dot hides the record,
// and the picture member's file name must fit the file system. Empty when nothing is.
QString nameProblem(const QString& name);

// The largest table or text member that a record may have: far beyond what a card holds.
inline constexpr qint64 MaxTextMemberSize = 2LL * 1024 * 1024;
// Why a table or text member of that name and size cannot be read; empty when it can.
QString oversizedMember(const QString& member, qint64 size);
} // namespace RecordNames

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Ansi;
};

// The byte-order mark picks the encoding and is skipped; otherwise Windows-1250.
DecodedText decodeText(const QByteArray& bytes);
// Encodes with the encoding's mark. Text that Windows-1250 cannot hold whole goes as UTF-8.
QByteArray encodeText(const QString& text, TextEncoding encoding);

// Table lines split at CR LF, lone LF and lone CR; a last line without a break still counts.
QStringList splitTableLines(const QString& text);
// Every line ends in CR LF.
QString joinTableLines(const QStringList& lines);

// A table line "subject=value", split at its first "="; a line without one has neither.
struct TableLine {
    QString subject;
    QString value;
};
TableLine splitTableLine(const QString& line);

// The text member holds lines separated by CR LF; the editor holds them separated by LF.
QString textFromMember(const QString& memberText);
QString textToMember(const QString& editorText);

// Reads and writes the two text members. Each kind is written in the encoding it was last read
// in, so one object serves one run of the program.
class RecordTextFiles {
public:
    QStringList LoadTableFile(const QString& path);
    void SaveTableFile(const QString& path, const QStringList& lines) const;
    QString loadTextFile(const QString& path);
    void saveTextFile(const QString& path, const QString& editorText) const;
    // The members' bytes as the two saves write them.
    QByteArray tableBytes(const QStringList& lines) const;
    QByteArray textBytes(const QString& editorText) const;

private:
    TextEncoding m_tableEncoding = TextEncoding::Ansi;
    TextEncoding m_textEncoding = TextEncoding::Ansi;
};
