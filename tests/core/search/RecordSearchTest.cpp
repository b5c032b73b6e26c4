#include "search/RecordSearch.h"
#include "base/Error.h"
#include "record/SafeFile.h"
#include "support/ZipFiles.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SearchText, IgnoresCaseButNotAccents)
{
    struct Row {
        const char* query;
        const char* text;
        bool found;
    };
    // An empty query matches nothing, not everything. STRASSE finds Straße because the capital
    // form of ß is SS, so a match can't rely on both sides having the same length. The texts keep
    // to characters that Windows-1250 has, since each of them is also encoded in it below.
    const Row rows[] = {
        {"auto", "Autobus", true},   {"černý", "Pan Černý", true}, {"ČERNÝ", "černý", true},
        {"cerny", "Černý", false},   {"", "cokoli", false},        {"a=1", "a=1\r\nb=2", true},
        {"STRASSE", "Straße", true}, {"žluť", "ŽLUŤOUČKÝ", true},  {"x", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.query);
        const SearchText text(QString::fromUtf8(r.query), QLocale(QStringLiteral("cs_CZ")));
        const QString subject = QString::fromUtf8(r.text);
        EXPECT_EQ(text.matches(subject), r.found);
        // A member holds the same text in each encoding the record reader knows.
        QStringEncoder utf16(QStringEncoder::Utf16LE);
        // Without a mark the bytes are taken as Windows-1250; EF BB BF announces UTF-8 and FF FE
        // little-endian UTF-16. The marks are put on by hand because neither toUtf8() nor the
        // encoder as set up here writes one.
        const QByteArray members[] = {cp1250(subject), "\xEF\xBB\xBF" + subject.toUtf8(),
                                      "\xFF\xFE" + QByteArray(utf16.encode(subject))};
        for (const QByteArray& member : members)
            EXPECT_EQ(text.matchesMember(member), r.found) << member.toHex().toStdString();
    }
}

TEST(SearchText, CapitalsAreQtsOwnForEveryCharacter)
{
    const QLocale czech(QStringLiteral("cs_CZ"));
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
    // loop would never end.
    for (char32_t point = 0; point < 0x10000; ++point) {
        if (QChar::isSurrogate(point))
            continue;
        const QString one{QChar(char16_t(point))};
        // ASSERT stops at the first character that differs, where EXPECT could print tens of
        // thousands of failures.
        ASSERT_EQ(upperCased(one, czech), one.toUpper()) << std::hex << unsigned(point);
    }
    // Cases the loop over single 16-bit characters can't show: capitals that grow inside a longer
    // text (ß, ﬁ, ŉ), and characters stored as surrogate pairs, of which the Deseret letter has a
    // capital and the emoji has none.
    const char* texts[] = {"Žluťoučký kůň úpěl ďábelské ódy",
                           "straße",
                           "ﬁle ŉ",
                           "a😀b",
                           "𐐨 Deseret",
                           "ΐ",
                           "",
                           "tab\tand nul"};
    for (const char* utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        EXPECT_EQ(upperCased(text, czech), text.toUpper()) << utf8;
    }
    // Half a surrogate pair is not valid UTF-8, so it can't stand in the table above and is built
    // from its code unit. It must come through as Qt leaves it.
    const QString lone = QStringLiteral("x") + QChar(char16_t(0xD800)) + QStringLiteral("y");
    EXPECT_EQ(upperCased(lone, czech), lone.toUpper());
    // A language that cases some letters its own way.
    EXPECT_EQ(upperCased(QStringLiteral("i"), QLocale(QLocale::Turkish)), QStringLiteral("İ"));
}

// Where the matches stand, in the positions of the text searched: every match, none inside
// another, and a capital longer than its letter covering the whole letter.
TEST(SearchText, MatchesInGiveTheirPlaceInTheText)
{
    struct Row {
        const char* query;
        const char* text;
        QList<TextRange> ranges;
    };
    const Row rows[] = {
        {"černý", "Pan Černý a ČERNÝ", {{4, 5}, {12, 5}}},
        {"aa", "aaaaa", {{0, 2}, {2, 2}}},
        {"a=1", "xa=1", {{1, 3}}},
        {"ss", "Straße ss", {{4, 1}, {7, 2}}},
        {"e", "ß e", {{2, 1}}},
        {"s", "ß", {{0, 1}}},
        {"b", "😀b", {{2, 1}}},
        {"cerny", "Černý", {}},
        {"", "cokoli", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.query);
        const SearchText text(QString::fromUtf8(r.query), QLocale(QStringLiteral("cs_CZ")));
        EXPECT_EQ(text.matchesIn(QString::fromUtf8(r.text)), r.ranges);
    }
}

TEST(SearchText, BytesOutsideTheCodePageAreStillSearched)
{
    // Byte 0x81 has no character in Windows-1250, yet it must not end the search: AB after it is
    // found. In the second member the space between A and B breaks the match.
    const SearchText text(QStringLiteral("ab"));
    EXPECT_TRUE(text.matchesMember(QByteArray("\x81x AB", 5)));
    EXPECT_FALSE(text.matchesMember(QByteArray("\x81x A B", 6)));
    // A query that Windows-1250 cannot hold still finds UTF-8 text.
    const SearchText greek(QStringLiteral("Ωmega"));
    // Both sides become ΩMEGA in capitals.
    EXPECT_TRUE(greek.matchesMember("\xEF\xBB\xBF" + QStringLiteral("ωMEGA").toUtf8()));
}

// A member comes in chunks of any size: a match across two of them counts, a mark split
// between them still picks the encoding, and a byte without a one-byte capital anywhere
// sends the member the long way.
TEST(MemberSearch, FindsTheQueryWhereverTheChunksEnd)
{
    const SearchText text(QString::fromUtf8("černý vůz"), QLocale(QStringLiteral("cs_CZ")));
    // The ß stands after the match in the third member and before it in the fourth, so the change
    // to the long way is tried both with the match already passed and with it still to come.
    const QByteArray members[] = {
        cp1250(QString::fromUtf8("Stál tam ČERNÝ VŮZ a dál")),
        "\xEF\xBB\xBF" + QString::fromUtf8("Stál tam černý Vůz a dál").toUtf8(),
        cp1250(QString::fromUtf8("Stál tam černý vůz, straße")), // ß has no one-byte capital
        cp1250(QString::fromUtf8("Straße, stál tam černý vůz")),
    };
    for (const QByteArray& member : members) {
        // Both ends are included, so the first or the second chunk may be empty. Splits 1 and 2
        // cut the UTF-8 mark itself.
        for (qsizetype split = 0; split <= member.size(); ++split) {
            // A new search for each split, because one that has taken chunks carries them into the
            // next answer.
            MemberSearch search(text);
            // Once the first add() reports a match, || skips the second one, and finish() is
            // likewise asked only when no chunk has settled the matter.
            const bool early = search.add(QByteArrayView(member).first(split)) ||
                               search.add(QByteArrayView(member).sliced(split));
            EXPECT_TRUE(early || search.finish()) << member.toHex().toStdString() << " " << split;
        }
    }
    // The first chunk ends in the middle of a possible match and the second goes on with a space
    // and then another word. Joined, "černý kůň vůz" holds both words of the query but not the
    // query, so the begun match must be dropped.
    MemberSearch none(text);
    EXPECT_FALSE(none.add(cp1250(QString::fromUtf8("černý"))) ||
                 none.add(cp1250(QString::fromUtf8(" kůň vůz"))) || none.finish());
}

class RecordContentTest : public testing::Test {
protected:
    // The path is the same for each call, so a test has one archive at a time; a row must be
    // checked before the next one is built.
    QString archive(const Members& members)
    {
        const QString path = dir.filePath("rec.vmz");
        writeZipWithPython(path, members);
        return path;
    }
    QTemporaryDir dir;
};

// The members opening reads: the record's own text and table, their names in any case, or those
// of the one other name they carry (a record renamed outside, a sync client's conflict copy).
TEST_F(RecordContentTest, TextThenTableAsOpeningReadsThem)
{
    struct Row {
        const char* what;
        Members members;
        bool found;
    };
    const Row rows[] = {
        {"text", {{"rec.tbl", "a=1\r\n"}, {"rec.txt", cp1250("Černý kocour")}}, true},
        {"table", {{"rec.tbl", "barva=černá\r\n"}, {"rec.txt", "nic"}}, false},
        {"table value", {{"rec.tbl", cp1250("barva=Černý\r\n")}, {"rec.txt", "nic"}}, true},
        {"names differ in case",
         {{"REC.txt", cp1250("nic")}, {"Rec.tbl", cp1250("a=černý")}},
         true},
        {"the members of another name", {{"x.tbl", "a=1"}, {"x.txt", cp1250("černý")}}, true},
        {"only the picture has it", {{"rec1.bmp", cp1250("černý")}, {"rec.txt", "nic"}}, false},
        {"members of two other names",
         {{"x.txt", cp1250("černý")}, {"y.txt", cp1250("černý")}},
         false},
        {"beside the record's own", {{"rec.txt", "nic"}, {"x.txt", cp1250("černý")}}, false},
        {"none", {}, false},
    };
    const SearchText text(QStringLiteral("černý"));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(recordContentMatches(archive(r.members), "rec", text), r.found);
    }
}

TEST_F(RecordContentTest, ADamagedArchiveIsAnError)
{
    const QString path = dir.filePath("rec.vmz");
    writeWholeFile(path, "not an archive");
    // Neither a file that is no archive nor a missing one may pass for "no match": both must
    // throw, or a record that can't be read would silently drop out of the results.
    EXPECT_THROW(recordContentMatches(path, "rec", SearchText("x")), VelmoraError);
    EXPECT_THROW(recordContentMatches(dir.filePath("gone.vmz"), "gone", SearchText("x")),
                 VelmoraError);
}

} // namespace
