/*
 * Fixes the on-disk format of a record: member names derived from the record name, line breaks in
 * the table and text members, and the choice of text encoding. Most tests walk a table of rows and
 * check both directions, so what is decoded must encode back to the expected bytes. The last test
 * joins these pieces in RecordTextFiles, which remembers separately for table and text the
 * encoding each was last read in.
 */
#include "record/RecordFormat.h"
#include "record/SafeFile.h"
#include "support/ZipFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RecordNames, MembersFollowTheRecordName)
{
    struct Row {
        const char* name;
        const char* table;
        const char* text;
        const char* picture;
    };
    // "a.b" shows that the extension is appended and not swapped, and that fromArchivePath cuts
    // just the final ".vmz". The picture takes a "1" after the name, so "Smlouva č. 5" gives
    // "Smlouva č. 51.bmp".
    const Row rows[] = {
        {"Jan", "Jan.tbl", "Jan.txt", "Jan1.bmp"},
        {"a.b", "a.b.tbl", "a.b.txt", "a.b1.bmp"},
        {"Smlouva č. 5", "Smlouva č. 5.tbl", "Smlouva č. 5.txt", "Smlouva č. 51.bmp"}};
    for (const Row& r : rows) {
        const QString name = QString::fromUtf8(r.name);
        EXPECT_EQ(RecordNames::tableMember(name), QString::fromUtf8(r.table));
        EXPECT_EQ(RecordNames::textMember(name), QString::fromUtf8(r.text));
        EXPECT_EQ(RecordNames::pictureMember(name), QString::fromUtf8(r.picture));
        const QString archive = RecordNames::archivePath(QStringLiteral("/p/FILES/"), name);
        EXPECT_EQ(archive, QStringLiteral("/p/FILES/") + name + QStringLiteral(".vmz"));
        EXPECT_EQ(RecordNames::fromArchivePath(archive), name);
    }
}

TEST(RecordNames, ForbiddenCharacters)
{
    // Covers each of the nine refused characters. The names below show that dots, blanks at either
    // end and "=" are allowed.
    for (const char* bad : {"a/b", "a*", "a\\b", "c:", "\"q\"", "<", ">", "why?", "a|b"})
        EXPECT_TRUE(RecordNames::containsForbiddenCharacter(QString::fromUtf8(bad))) << bad;
    for (const char* good : {"a.b", "Smlouva č. 5", " blank ", "a=b"})
        EXPECT_FALSE(RecordNames::containsForbiddenCharacter(QString::fromUtf8(good))) << good;
}

TEST(TableLines, SplitAtEveryKindOfLineBreak)
{
    struct Row {
        const char* text;
        QStringList lines;
    };
    // A break ends a line and does not open another: "a=1\r\n" is one line, "\n" is one empty line
    // and "" is none. CR LF counts as a single break, and a last line without a break still
    // counts.
    const Row rows[] = {
        {"", {}},
        {"a=1\r\n", {"a=1"}},
        {"a=1\r\nb=2\r\n", {"a=1", "b=2"}},
        {"a=1\nb=2", {"a=1", "b=2"}},
        {"a=1\rb=2\r", {"a=1", "b=2"}},
        {"a=1\r\n\r\nb", {"a=1", "", "b"}},
        {"\n", {""}},
        {"x=a=b\r\n", {"x=a=b"}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(splitTableLines(QString::fromUtf8(r.text)), r.lines) << r.text;
    }
    // Joining puts CR LF after each line, the last included, so no lines give an empty string.
    EXPECT_EQ(joinTableLines({"a=1", "b"}), QStringLiteral("a=1\r\nb\r\n"));
    EXPECT_EQ(joinTableLines({}), QString());
}

TEST(TextMember, LineBreaksBecomeCrLf)
{
    struct Row {
        const char* member;
        const char* editor;
        const char* written;
    };
    // Unlike a table, a text keeps its closing break or the lack of one. In "a\r\r\nb" the first
    // CR is a break by itself and CR LF is the second, which gives the editor "a\n\nb".
    const Row rows[] = {
        {"a\nb", "a\nb", "a\r\nb"},
        {"a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n"},
        {"a\rb", "a\nb", "a\r\nb"},
        {"a\r\r\nb", "a\n\nb", "a\r\n\r\nb"},
        {"", "", ""},
    };
    for (const Row& r : rows) {
        const QString editor = textFromMember(QString::fromUtf8(r.member));
        EXPECT_EQ(editor, QString::fromUtf8(r.editor));
        EXPECT_EQ(textToMember(editor), QString::fromUtf8(r.written));
    }
}

TEST(Encoding, ByteOrderMarksPickTheEncoding)
{
    const QString text = QStringLiteral("Příliš žluťoučký");
    struct Row {
        QByteArray bytes;
        TextEncoding encoding;
    };
    QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    // Builds both byte orders by hand: "ř" is U+0159, so it is appended as 59 01 to le and as 01
    // 59 to be.
    for (QChar c : text) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    const Row rows[] = {{QByteArray("\xEF\xBB\xBF") + text.toUtf8(), TextEncoding::Utf8},
                        {le, TextEncoding::Utf16LE},
                        {be, TextEncoding::Utf16BE},
                        {cp1250(text), TextEncoding::Ansi}};
    // Bytes without a mark are taken as Ansi, which here means Windows-1250.
    for (const Row& r : rows) {
        const DecodedText decoded = decodeText(r.bytes);
        EXPECT_EQ(decoded.text, text);
        EXPECT_EQ(decoded.encoding, r.encoding);
        EXPECT_EQ(encodeText(text, r.encoding),
                  r.bytes); // written back the same way, with the mark
    }
}

TEST(Encoding, TextOutsideTheCodePageGoesAsUtf8)
{
    // Cyrillic has no place in Windows-1250, so the whole text changes to UTF-8 with a mark,
    // although Ansi was asked for. The euro sign below does exist in that code page and stays a
    // single byte.
    const QString text = QStringLiteral("Čeština и русский");
    EXPECT_EQ(encodeText(text, TextEncoding::Ansi), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    EXPECT_EQ(encodeText(QStringLiteral("Čeština €"), TextEncoding::Ansi),
              cp1250(QStringLiteral("Čeština €")));
}

TEST(Encoding, CodePageTextReadsBackAsWrittenWhenItBeginsLikeAMark)
{
    // Windows-1250 gives these the bytes of a byte-order mark: FF FE, FE FF, EF BB BF.
    for (const QString& text :
         {QStringLiteral("˙ţAhoj=svět"), QStringLiteral("ţ˙Ahoj"), QStringLiteral("ď»żAhoj"),
          QStringLiteral("˙"), QStringLiteral("ţ˙")}) {
        SCOPED_TRACE(text.toStdString());
        // The test does not say which encoding is chosen, just that the text survives the round
        // trip. "˙" alone is half a mark, and "ţ˙" is a whole mark with nothing after it.
        const QByteArray bytes = encodeText(text, TextEncoding::Ansi);
        EXPECT_EQ(decodeText(bytes).text, text);
    }
    EXPECT_EQ(encodeText(QStringLiteral("Ahoj ˙ţ"), TextEncoding::Ansi),
              cp1250(QStringLiteral("Ahoj ˙ţ"))); // elsewhere they are code-page text
}

TEST(RecordTextFiles, EachKindKeepsTheEncodingItWasReadIn)
{
    QTemporaryDir dir;
    const QString table = dir.filePath("r.tbl"), text = dir.filePath("r.txt");
    RecordTextFiles files;

    // Before anything was read: Windows-1250 without a mark.
    files.SaveTableFile(table, {QStringLiteral("Jméno=Jan"), QStringLiteral("Poznámka=a=b")});
    EXPECT_EQ(readWholeFile(table), cp1250(QStringLiteral("Jméno=Jan\r\nPoznámka=a=b\r\n")));
    EXPECT_EQ(files.LoadTableFile(table), (QStringList{"Jméno=Jan", "Poznámka=a=b"}));

    writeWholeFile(table, QByteArray("\xEF\xBB\xBF") + QStringLiteral("Město=Brno\n").toUtf8());
    EXPECT_EQ(files.LoadTableFile(table), QStringList{"Město=Brno"});
    // The encoding found at the last load is reused, mark included, but the line break is not: the
    // file was read with LF and is written with CR LF.
    files.SaveTableFile(table, {QStringLiteral("Město=Plzeň")});
    EXPECT_EQ(readWholeFile(table),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("Město=Plzeň\r\n").toUtf8());

    // The text kind is apart: still Windows-1250.
    files.saveTextFile(text, QStringLiteral("řádek 1\nřádek 2"));
    EXPECT_EQ(readWholeFile(text), cp1250(QStringLiteral("řádek 1\r\nřádek 2")));
    writeWholeFile(text, "one\ntwo");
    EXPECT_EQ(files.loadTextFile(text), QStringLiteral("one\ntwo"));
    files.saveTextFile(text, files.loadTextFile(text));
    EXPECT_EQ(readWholeFile(text), QByteArray("one\r\ntwo"));

    // An empty table is an empty file but for the mark.
    files.SaveTableFile(table, {});
    EXPECT_EQ(readWholeFile(table), QByteArray("\xEF\xBB\xBF"));
}

} // namespace
