// The five settings files: their lines as values, their errors as messages, their bytes.
#include "settings/SettingsFiles.h"
#include "base/Error.h"
#include "record/SafeFile.h"
#include "settings/FontStyle.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Ends each line, the last one too, with CR LF; an empty list gives an empty file. The text goes
// through Latin-1, which differs from the files' Windows-1250 in letters such as ř, so the lines
// passed here should stay ASCII and other bytes be written out by hand.
QByteArray crlf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

class SettingsFilesTest : public ::testing::Test {
protected:
    // Ends in a slash because the helpers below put the bare file name straight after it.
    QString folder() const { return m_dir.path() + u'/'; }
    void write(const QString& name, const QByteArray& bytes)
    {
        writeWholeFile(folder() + name, bytes);
    }
    // The rows of a test share one folder, and readAll looks at whatever is there, so a file left
    // by one row would change the result of the next.
    void clear()
    {
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(folder() + name);
    }
    // A file that can't be opened gives empty bytes, the same as an empty file. Compare with
    // non-empty bytes, as the tests here do, and a missing file still fails.
    QByteArray read(const QString& name) const
    {
        QFile file(folder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(SettingsFilesTest, NoFilesGiveNothingAndTheDefaultsStand)
{
    // Reading an empty folder is no error. The reader brings no defaults of its own: it leaves its
    // values unset, and what then holds are the initial values of ProgramSettings, checked below.
    const StoredSettings stored = SettingsFiles::readAll(folder());
    EXPECT_FALSE(stored.hasConfig || stored.hasBands || stored.hasFont);
    EXPECT_FALSE(stored.config || stored.windowPlace || stored.fontSize);
    EXPECT_TRUE(stored.columnWidths.isEmpty());
    EXPECT_TRUE(stored.error.isEmpty());
    const ProgramSettings defaults;
    EXPECT_TRUE(defaults.AutoSave && defaults.TabInTable && defaults.NavigationKeys);
    EXPECT_EQ(defaults.BackgroundColor, 16382457);
}

TEST_F(SettingsFilesTest, ConfigLinesGiveTheirValues)
{
    struct Row {
        const char* what;
        QStringList lines;
        QString titles;
        int32_t colour;
        bool autoSave, tab, navigation, captions, classic;
    };
    const Row rows[] = {
        {"all seven",
         {"a;b", "255", "1", "1", "1", "1", "0"},
         "a;b",
         255,
         true,
         true,
         true,
         true,
         false},
        {"all off",
         {"a;b", "-16777201", "0", "0", "0", "0", "0"},
         "a;b",
         -16777201,
         false,
         false,
         false,
         false,
         false},
        // Lines 3-4 are on only as "1"; lines 5-7 are off only as "0".
        {"neither 1 nor 0",
         {"x", "7", "ano", "", "x", "y", "z"},
         "x",
         7,
         false,
         false,
         true,
         true,
         true},
        {"ending after the colour", {"a;b", "12"}, "a;b", 12, false, false, true, true, true},
        {"ending before the colour is black",
         {"a;b;c"},
         "a;b;c",
         0,
         false,
         false,
         true,
         true,
         true},
        {"an empty file", {}, "", 0, false, false, true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clear();
        write("config.ini", crlf(r.lines));
        const StoredSettings stored = SettingsFiles::readAll(folder());
        EXPECT_TRUE(stored.error.isEmpty()) << stored.error.toStdString();
        // An empty file still counts as present, unlike no file at all. ASSERT, because the lines
        // below dereference config.
        ASSERT_TRUE(stored.hasConfig && stored.config);
        // The titles are stored twice: here on their own, where they stay even if the colour after
        // them is bad, and inside config, which exists only when the whole file was read.
        EXPECT_EQ(stored.columnTitles, r.titles);
        EXPECT_EQ(stored.config->columnTitles, r.titles);
        EXPECT_EQ(stored.config->backgroundColor, r.colour);
        EXPECT_EQ(stored.config->autoSave, r.autoSave);
        EXPECT_EQ(stored.config->tabInTable, r.tab);
        EXPECT_EQ(stored.config->navigationKeys, r.navigation);
        EXPECT_EQ(stored.config->toolBarCaptions, r.captions);
        EXPECT_EQ(stored.config->classicShortcuts, r.classic);
    }
}

TEST_F(SettingsFilesTest, LayoutAndFontLinesGiveTheirValues)
{
    write("colw.ini", crlf({"90", "91", "92", "x"})); // lines past the two columns: not read
    write("cbar.ini", crlf({"500", "0", "100", "100", "300", "20", "x"}));
    write("winpos.ini", crlf({"-10", "20", "1"}));
    // The style "tTTT" gives 14: the small t at place 0 doesn't count, and places 1, 2 and 3 add 2
    // + 4 + 8.
    write("font.ini", "12\r\nDejaVu Sans\r\n255\r\ntTTT\r\n");
    StoredSettings stored = SettingsFiles::readAll(folder());
    EXPECT_TRUE(stored.error.isEmpty()) << stored.error.toStdString();
    EXPECT_EQ(stored.columnWidths, (QVector<int32_t>{90, 91}));
    EXPECT_TRUE(stored.hasBands);
    EXPECT_EQ(stored.bandLefts, (QVector<int32_t>{500, 0, 100, 100, 300, 20}));
    EXPECT_EQ(stored.windowPlace, QPoint(-10, 20));
    EXPECT_EQ(stored.maximized, true);
    EXPECT_TRUE(stored.hasFont);
    EXPECT_EQ(stored.fontSize, 12);
    EXPECT_EQ(stored.fontFace, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(stored.fontColor, 255);
    EXPECT_EQ(stored.fontStyle, 14u);

    // Only "1" means maximized; another word is false and not an error, unlike a bad number in the
    // two lines above it.
    write("winpos.ini", crlf({"10", "20", "ano"}));
    write("font.ini", "8\r\nTahoma\r\n0\r\n"); // no style line: no style
    stored = SettingsFiles::readAll(folder());
    EXPECT_EQ(stored.maximized, false);
    EXPECT_EQ(stored.fontStyle, 0u);
}

// Each bad line stops the reading there: what was read before it stays, nothing after it is
// read, and the message names the file and the line.
TEST_F(SettingsFilesTest, ABadLineIsReportedByFileAndLineAndStopsTheReading)
{
    // Each row has the files to write, the whole expected message and a check of what was kept and
    // what was not reached.
    struct Row {
        const char* what;
        QVector<QPair<QString, QByteArray>> files;
        QString error;
        std::function<void(const StoredSettings&)> check;
    };
    // A valid file put beside a bad one. That hasFont stays false shows that the reading stopped
    // before font.ini and didn't just skip the bad line.
    const QVector<QPair<QString, QByteArray>> goodFont = {
        {"font.ini", "12\r\nArial\r\n0\r\nFFFF\r\n"}};
    // The rows also fix the order of reading: config.ini and winpos.ini come before font.ini, and
    // cbar.ini before winpos.ini. 2147483648 is one more than a 32-bit signed integer holds. In
    // the last row the message quotes 40 digits and an ellipsis, so a bad file can't flood it.
    const Row rows[] = {
        {"a colour that is no number",
         {{"config.ini", crlf({"a;b", "red", "1"})}, goodFont[0]},
         "config.ini, řádek 2: 'red' není platné celé číslo.",
         [](const StoredSettings& s) {
             EXPECT_EQ(s.columnTitles, QStringLiteral("a;b"));
             // One bad number leaves no config at all, not a half-filled one.
             EXPECT_FALSE(s.config);
             EXPECT_FALSE(s.hasFont);
         }},
        {"a second column width out of range",
         {{"colw.ini", crlf({"90", "2147483648"})}},
         "colw.ini, řádek 2: '2147483648' není platné celé číslo.",
         [](const StoredSettings& s) { EXPECT_EQ(s.columnWidths, (QVector<int32_t>{90})); }},
        {"cbar.ini ending after three bands",
         {{"cbar.ini", crlf({"11", "563", "7"})}, {"winpos.ini", crlf({"1", "2", "1"})}},
         "cbar.ini, řádek 4: '' není platné celé číslo.",
         [](const StoredSettings& s) {
             // Bands read before the end of the file are kept. The missing fourth line is reported
             // as an empty value, where a missing colour in config.ini would be taken as 0.
             EXPECT_EQ(s.bandLefts, (QVector<int32_t>{11, 563, 7}));
             EXPECT_FALSE(s.windowPlace);
         }},
        {"a place with a bad top",
         {{"winpos.ini", crlf({"10", "1.5", "1"})}, goodFont[0]},
         "winpos.ini, řádek 2: '1.5' není platné celé číslo.",
         [](const StoredSettings& s) {
             // The left edge, 10, was good, but a place needs both numbers, so nothing of it is
             // kept.
             EXPECT_FALSE(s.windowPlace || s.maximized);
             EXPECT_FALSE(s.hasFont);
         }},
        {"a font colour that is no number",
         {{"font.ini", "14\r\nArial\r\nmodr\xe1\r\n"}},
         "font.ini, řádek 3: 'modrá' není platné celé číslo.",
         [](const StoredSettings& s) {
             // Font values are kept one by one, so the size and face stand although the colour
             // after them failed.
             EXPECT_EQ(s.fontSize, 14);
             EXPECT_EQ(s.fontFace, QStringLiteral("Arial"));
             EXPECT_FALSE(s.fontColor || s.fontStyle);
         }},
        // 20 MB of digits: only what a valid file can hold is read, and that is bad.
        {"a huge file",
         {{"colw.ini", QByteArray(20 << 20, '1')}},
         QStringLiteral("colw.ini, řádek 1: '") + QString(40, u'1') + QChar(0x2026) +
             QStringLiteral("' není platné celé číslo."),
         [](const StoredSettings& s) { EXPECT_TRUE(s.columnWidths.isEmpty()); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clear();
        for (const auto& [name, bytes] : r.files)
            write(name, bytes);
        const StoredSettings stored = SettingsFiles::readAll(folder());
        // The text is compared whole, so a change of wording, file name or line number fails here.
        EXPECT_EQ(stored.error, r.error);
        r.check(stored);
    }
}

TEST_F(SettingsFilesTest, WhatIsWrittenIsReadBackLineForLine)
{
    // Tab, navigation and captions are left at their defaults, which are on; they are the three 1s
    // between the 0 of autoSave and the 1 of classicShortcuts in the bytes below.
    ConfigSettings config;
    config.columnTitles = QStringLiteral("Předmět;Hodnota");
    config.backgroundColor = -16777201;
    config.autoSave = false;
    config.classicShortcuts = true;
    SettingsFiles::writeConfig(folder(), config);
    SettingsFiles::writeFont(folder(), {10, QStringLiteral("MS Sans Serif"), 255, 5});
    // One call writes three files: the widths to colw.ini, the six band positions to cbar.ini, and
    // the place with the maximized flag to winpos.ini.
    SettingsFiles::writeLayout(folder(), {{120, 387}, {0, 80, 160, 240, 320, 400}, {-4, 7}, true});

    // The literal is cut after \xF8 because the e that follows is a hex digit and would be taken
    // into the escape. F8 is ř and EC is ě in Windows-1250.
    EXPECT_EQ(read("config.ini"), "P\xF8"
                                  "edm\xEC"
                                  "t;Hodnota\r\n-16777201\r\n0\r\n1\r\n1\r\n1\r\n1\r\n");
    // Style 5 is 1 + 4, so places 0 and 2 get a T.
    EXPECT_EQ(read("font.ini"), "10\r\nMS Sans Serif\r\n255\r\nTFTF\r\n");
    EXPECT_EQ(read("colw.ini"), "120\r\n387\r\n");
    EXPECT_EQ(read("cbar.ini"), "0\r\n80\r\n160\r\n240\r\n320\r\n400\r\n");
    EXPECT_EQ(read("winpos.ini"), "-4\r\n7\r\n1\r\n");

    // The bytes were compared first, so an error made the same way in writing and in reading can't
    // cancel itself out.
    const StoredSettings stored = SettingsFiles::readAll(folder());
    EXPECT_TRUE(stored.error.isEmpty());
    ASSERT_TRUE(stored.config);
    EXPECT_EQ(stored.config->columnTitles, config.columnTitles);
    EXPECT_EQ(stored.config->backgroundColor, config.backgroundColor);
    EXPECT_EQ(stored.config->classicShortcuts, true);
    EXPECT_EQ(stored.fontFace, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(stored.fontStyle, 5u);
}

TEST(SettingsFiles, AFileThatCannotBeWrittenIsNamed)
{
    QTemporaryDir dir;
    // A folder of that name makes the write fail whatever rights the user running the test has.
    QDir(dir.path()).mkdir("config.ini"); // a folder where the file should be
    try {
        SettingsFiles::writeConfig(dir.path() + u'/', ConfigSettings());
        FAIL() << "no error";
    } catch (const VelmoraError& error) {
        // Only the start is compared, which leaves the wording of the reason after the colon open.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Soubor config.ini nelze zapsat: ")))
            << error.message().toStdString();
    }
}

TEST(FontStyle, FlagsAndTheirLetters)
{
    // Place i in the text stands for bit i, lowest first: 6 is 2 + 4 and gives FTTF. These pairs
    // must hold in both directions.
    const struct {
        unsigned flags;
        const char* text;
    } written[] = {{0, "FFFF"}, {1, "TFFF"}, {6, "FTTF"}, {15, "TTTT"}};
    for (const auto& w : written) {
        EXPECT_EQ(FlagsToText(w.flags), QLatin1String(w.text));
        EXPECT_EQ(TextToFlags(QLatin1String(w.text)), w.flags);
    }
    // Read: bit i is set exactly by a capital T at place i; the rest is not looked at.
    const struct {
        const char* text;
        unsigned flags;
    } read[] = {{"", 0}, {"T", 1}, {"tTTT", 14}, {"TF", 1}, {"xTyT", 10}, {"TTTTT", 15}};
    for (const auto& r : read)
        EXPECT_EQ(TextToFlags(QLatin1String(r.text)), r.flags) << r.text;

    QFont font;
    // 9 is 1 + 8: bold is the lowest bit and strike-out the highest, with italic and underline
    // between them left off.
    setFontStyle(font, 9);
    EXPECT_TRUE(font.bold() && !font.italic() && !font.underline() && font.strikeOut());
    EXPECT_EQ(fontStyle(font), 9u);
}

TEST(SettingsFiles, WhatWindows1250CannotHoldIsWrittenAsAQuestionMark)
{
    // The emoji takes two QChars but must give one mark, so marks can't be counted by QChar. The
    // last row makes sure that 0x1A, the ASCII substitute character, isn't itself mistaken for a
    // failed conversion.
    const struct {
        const char* line;
        QByteArray bytes;
    } rows[] = {
        {"Předmět €", "P\xF8"
                      "edm\xEC"
                      "t \x80\r\n"},
        {"a😀b", "a?b\r\n"}, // one character outside the code page, one mark
        {"漢字", "??\r\n"},
        {"\x1A", "\x1A\r\n"}, // a control character of the user's own stays
    };
    for (const auto& r : rows)
        EXPECT_EQ(SettingsFiles::encodeLines({QString::fromUtf8(r.line)}), r.bytes) << r.line;
}

TEST(SettingsFiles, NoMoreThanAValidFileHoldsIsRead)
{
    QTemporaryDir dir;
    QByteArray lines;
    // The file must be larger than MaxFileSize, or the reader would come to its real end and the
    // cap would not show.
    for (int i = 0; i < 50000; ++i)
        lines += "1\r\n"; // 150 KB of valid lines
    writeWholeFile(dir.filePath("cbar.ini"), lines);
    SettingsFiles::LineReader reader(dir.filePath("cbar.ini"));
    int read = 0;
    while (!reader.atEnd()) {
        reader.line();
        ++read;
    }
    // Each line takes three bytes. With a cap of 100, say, 33 whole lines fill 99 bytes and the
    // one byte left over is read as a 34th line: 100 / 3 + 1. The sum holds only while the cap is
    // no multiple of 3.
    EXPECT_EQ(read, int(SettingsFiles::LineReader::MaxFileSize / 3) + 1); // the last one cut
}

} // namespace
