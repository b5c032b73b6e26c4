/*
 * Holds the naming rules of a record's files and converts its table and text between stored bytes
 * and what the editor works with. Loading reads the bytes, picks the encoding by the byte-order
 * mark, splits or normalises the line ends and remembers the encoding; saving takes the same path
 * backwards. The table and the text each keep their own encoding, so a load has to come before a
 * save that should preserve it.
 */
#include "record/RecordFormat.h"

#include "base/Error.h"
#include "record/SafeFile.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace RecordNames {

// An empty result means the size is accepted; a member of exactly the limit still passes.
QString oversizedMember(const QString& member, qint64 size)
{
    if (size <= MaxTextMemberSize)
        return {};
    return QStringLiteral("Položka \"") + member + QStringLiteral("\" je větší než ") +
           QString::number(MaxTextMemberSize / (1024 * 1024)) +
           QStringLiteral(" MiB, záznam nelze otevřít.");
}

// Cuts the last four characters whatever they are: "Dub.zip" gives "Dub", and a file name of four
// or fewer gives an empty string.
QString fromArchivePath(const QString& archivePath)
{
    const QString fileName = QFileInfo(archivePath).fileName();
    return fileName.chopped(qMin<qsizetype>(4, fileName.size()));
}

// No separator is inserted, so filesDir has to end in '/'.
QString archivePath(const QString& filesDir, const QString& name)
{
    return filesDir + name + ArchiveExtension;
}

QString tableMember(const QString& name)
{
    return name + QStringLiteral(".tbl");
}

QString textMember(const QString& name)
{
    return name + QStringLiteral(".txt");
}

QString pictureMember(const QString& name)
{
    return name + QStringLiteral("1.bmp");
}

bool containsForbiddenCharacter(const QString& name)
{
    for (QChar c : name) {
        if (ForbiddenCharacters.contains(c))
            return true;
    }
    return false;
}

// An empty result means the name is usable. The suffix "1.bmp" takes 5 of the 255 bytes, which
// leaves the 250 named in the message; they are counted in UTF-8, not in characters.
QString nameProblem(const QString& name)
{
    if (name.startsWith(u'.'))
        return QStringLiteral("Název nesmí začínat tečkou, záznam by nebyl vidět v seznamu.");
    // <name>1.bmp, the longest file of a record, must stay within 255 bytes.
    if (pictureMember(name).toUtf8().size() > 255)
        return QStringLiteral("Název je příliš dlouhý: smí mít nejvýše 250 bajtů "
                              "(písmena s diakritikou zabírají dva).");
    return {};
}

} // namespace RecordNames

namespace {

// Looked up by name because it is not among Qt's built-in encodings, so a converter made from it
// can be invalid.
const char* const AnsiCodec = "windows-1250";

// Without the code page every record would read as empty text, and a save would empty it.
void requireCodec(const QStringConverter& converter)
{
    if (!converter.isValid())
        throw VelmoraError(
            QStringLiteral("Kódová stránka %1 není k dispozici.").arg(QLatin1String(AnsiCodec)));
}

QByteArray byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case TextEncoding::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case TextEncoding::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    case TextEncoding::Ansi:
        break;
    }
    return {};
}

// Ansi is left out of the list: its mark is empty, and every byte array starts with an empty one.
bool startsWithByteOrderMark(const QByteArray& bytes)
{
    for (const TextEncoding marked :
         {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        if (bytes.startsWith(byteOrderMark(marked)))
            return true;
    }
    return false;
}

// The encoder writes no mark by default; encodeText puts it in front.
QByteArray encodeWith(QStringConverter::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

DecodedText decodeText(const QByteArray& bytes)
{
    // One mark is skipped; a U+FEFF after it is the text's own first character.
    const auto decode = [&](QStringConverter::Encoding encoding, qsizetype mark) {
        // Without this flag the decoder would swallow a second U+FEFF as if it were the mark.
        QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
        return QString(decoder.decode(QByteArrayView(bytes).sliced(mark)));
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {decode(QStringConverter::Utf8, 3), TextEncoding::Utf8};
    if (bytes.startsWith("\xFF\xFE"))
        return {decode(QStringConverter::Utf16LE, 2), TextEncoding::Utf16LE};
    if (bytes.startsWith("\xFE\xFF"))
        return {decode(QStringConverter::Utf16BE, 2), TextEncoding::Utf16BE};
    // Bytes without a mark are always taken for the code page, even if they happen to be valid
    // UTF-8.
    QStringDecoder decoder(AnsiCodec);
    requireCodec(decoder);
    return {decoder.decode(bytes), TextEncoding::Ansi};
}

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return byteOrderMark(encoding) + text.toUtf8();
    case TextEncoding::Utf16LE:
        return byteOrderMark(encoding) + encodeWith(QStringConverter::Utf16LE, text);
    case TextEncoding::Utf16BE:
        return byteOrderMark(encoding) + encodeWith(QStringConverter::Utf16BE, text);
    case TextEncoding::Ansi:
        break;
    }
    QStringEncoder encoder(AnsiCodec);
    requireCodec(encoder);
    const QByteArray bytes = encoder.encode(text);
    // Characters outside the code page would be lost, and code-page text that begins with the
    // bytes of a byte-order mark ("˙ţ" is FF FE) would read back as another encoding; UTF-8
    // with its mark keeps both.
    QStringDecoder back(AnsiCodec);
    // Decoding the bytes again also catches a character that was replaced without an error. "Ω" is
    // not in the code page, so such a text is saved as UTF-8; the call recurses only once, as the
    // UTF-8 case returns directly.
    if (encoder.hasError() || back.decode(bytes) != text || startsWithByteOrderMark(bytes))
        return encodeText(text, TextEncoding::Utf8);
    return bytes;
}

// Accepts CR LF, lone CR and lone LF, even mixed. "a\r\n\r\nb" gives "a", "" and "b", while
// "a\r\n" gives only "a": a final line end opens no further line.
QStringList splitTableLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // A CR LF pair counts as one line end; without the skip, its LF would add an empty line.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Every line gets an end, the last too, so that empty lines at the end survive the next split.
QString joinTableLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

// Only the first '=' divides: "a=b=c" gives "a" and "b=c". A line without one gives an empty
// TableLine.
TableLine splitTableLine(const QString& line)
{
    const qsizetype at = line.indexOf(u'=');
    if (at < 0)
        return {};
    return {line.left(at), line.mid(at + 1)};
}

QString textFromMember(const QString& memberText)
{
    QString text = memberText;
    // The pairs go first; otherwise each CR LF would turn into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Expects bare LF as line end, as textFromMember leaves it; a CR LF here would become CR CR LF.
QString textToMember(const QString& editorText)
{
    QString text = editorText;
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QStringList RecordTextFiles::LoadTableFile(const QString& path)
{
    DecodedText decoded = decodeText(readWholeFile(path));
    // Set only after reading and decoding have succeeded, so a load that throws leaves the earlier
    // encoding in place.
    m_tableEncoding = decoded.encoding;
    return splitTableLines(decoded.text);
}

void RecordTextFiles::SaveTableFile(const QString& path, const QStringList& lines) const
{
    writeWholeFile(path, tableBytes(lines));
}

// If encodeText falls back to UTF-8, m_tableEncoding stays as it was; the next load learns the
// change from the mark.
QByteArray RecordTextFiles::tableBytes(const QStringList& lines) const
{
    return encodeText(joinTableLines(lines), m_tableEncoding);
}

QByteArray RecordTextFiles::textBytes(const QString& editorText) const
{
    return encodeText(textToMember(editorText), m_textEncoding);
}

QString RecordTextFiles::loadTextFile(const QString& path)
{
    DecodedText decoded = decodeText(readWholeFile(path));
    m_textEncoding = decoded.encoding;
    return textFromMember(decoded.text);
}

// The bytes are complete before the file is touched, so an encoding failure leaves the old file as
// it was.
void RecordTextFiles::saveTextFile(const QString& path, const QString& editorText) const
{
    writeWholeFile(path, textBytes(editorText));
}
