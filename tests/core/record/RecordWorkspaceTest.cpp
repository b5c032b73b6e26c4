/*
 * Takes RecordWorkspace through the life of a record: create, open, edit, save, rename and remove.
 * Opening unpacks an archive from FILES into TEMP, the edits are passed to save(), and saving
 * packs the working files into the archive again. Expected refusals come back as text in the
 * result, while broken archives and unset folders throw VelmoraError. Most tests also check what
 * must not have changed after a refusal: the archive, the working files, the current name and the
 * modified flag.
 */
#include "record/RecordWorkspace.h"

#include "base/Error.h"
#include "record/EditorState.h"
#include "record/SafeFile.h"
#include "search/RecordSearch.h"
#include "support/ZipFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The refusals as the user reads them.
const QString Forbidden = QStringLiteral("Název nesmí obsahovat / * \\ : \" < >  ? | ");
const QString EmptyName = QStringLiteral("Zadejte název záznamu!");
const QString NoRecordFolder =
    QStringLiteral("Složka záznamů FILES nebyla vytvořena, záznam nelze přidat.");

// Not a real bitmap: opening and saving are expected to carry a picture's bytes along without
// decoding them.
const QByteArray Picture("BM picture bytes");

class RecordWorkspaceTest : public testing::Test {
protected:
    // The workspace gets existing folders, both paths ending in a slash because file names are
    // appended to them directly.
    RecordWorkspaceTest()
    {
        QDir(dir.path()).mkdir("FILES");
        QDir(dir.path()).mkdir("TEMP");
        records.setFolders(dir.path() + "/FILES/", dir.path() + "/TEMP/");
    }

    QString archive(const QString& fileName) const { return state.FilesDir + fileName; }
    // A record as another program writes it: Windows-1250 with CR LF.
    void addRecord(const QString& fileName, const QString& name, bool withPicture = false)
    {
        Members members{{name + ".tbl", cp1250("Jméno=Jan\r\nMěsto=Brno\r\n")},
                        {name + ".txt", cp1250("První řádek\r\nDruhý")}};
        if (withPicture)
            members.append({name + "1.bmp", Picture});
        writeZipWithPython(archive(fileName), members);
    }
    // Includes hidden files, so that a stray temporary file would show up too. Sorting by name
    // puts the table first, then the text, then the picture.
    QStringList workingFiles() const
    {
        return QDir(state.TempDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static QStringList memberNames(const Members& members)
    {
        QStringList names;
        for (const auto& member : members)
            names << member.first;
        return names;
    }

    QTemporaryDir dir;
    RecordWorkspace records;
    // A reference to the workspace's own state, so it shows each change without being fetched
    // again. It must be declared after records, from which it is initialized.
    const EditorState& state = records.state();
};

TEST_F(RecordWorkspaceTest, NamesAreRefusedWithTheirMessages)
{
    // An empty refusal means the name is accepted. The limit counts bytes, and 251 letters "a" are
    // one too many. At 250 bytes the longest working file name, with "1.bmp" added, has 255 bytes,
    // the usual limit for a file name on Linux.
    const struct {
        QString name;
        QString refusal;
    } cases[] = {
        {"Jan Novák", ""},
        {" mezery a = ", ""},
        {"a?b", Forbidden},
        {"C:Jan", Forbidden},
        {"a/b", Forbidden},
        {"", EmptyName},
        {".skrytý", "Název nesmí začínat tečkou, záznam by nebyl vidět v seznamu."},
        {QString(251, u'a'), "Název je příliš dlouhý: smí mít nejvýše 250 bajtů (písmena s "
                             "diakritikou zabírají dva)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordWorkspace::nameRefusal(c.name), c.refusal) << c.name.toStdString();
}

TEST_F(RecordWorkspaceTest, CreateWritesAnArchiveWithoutMembersAndLeavesTheOpenRecord)
{
    addRecord("Jan.vmz", "Jan");
    records.open("Jan.vmz");
    // Sets up unsaved edits in the open record, which creating another one must neither save nor
    // drop.
    records.setModified(true);

    EXPECT_FALSE(records.create("Žofie Nová").refused());
    EXPECT_TRUE(readZipWithPython(archive("Žofie Nová.vmz")).isEmpty());
    EXPECT_EQ(state.CurrentRecordName, "Jan");
    EXPECT_TRUE(state.RecordModified);

    // An existing name is recognized in any case, and the message repeats the name as typed, not
    // as stored.
    const struct {
        QString name;
        QString refusal;
    } refused[] = {
        {"JAN", "Záznam: \"JAN\" již existuje!"},
        {"žofie nová", "Záznam: \"žofie nová\" již existuje!"},
        {"x|y", Forbidden},
        {"", EmptyName},
    };
    for (const auto& r : refused)
        EXPECT_EQ(records.create(r.name).refusal, r.refusal);
    // Just "Jan" and "Žofie Nová" are there: none of the refused names left a file.
    EXPECT_EQ(QDir(state.FilesDir).entryList(QDir::Files).size(), 2);

    // An empty records folder is an ordinary refusal for create(), whereas open, save, rename and
    // remove throw when a folder is unset.
    records.setFolders(QString(), state.TempDir);
    EXPECT_EQ(records.create("Nový").refusal, NoRecordFolder);
}

TEST_F(RecordWorkspaceTest, OpenEmptiesTheWorkingFolderAndLoadsTheMembers)
{
    // The extension on disk differs in case from the one asked for below. CurrentArchivePath must
    // take the spelling on disk, or a later save would write a second file next to the first.
    addRecord("Jan.VMZ", "Jan", true);
    // A leftover of another record; the list of working files below shows that opening cleared it
    // away.
    writeWholeFile(state.TempDir + "Jiný.tbl", "left from the record before");

    const OpenedRecord opened = records.open("Jan.vmz");

    EXPECT_FALSE(opened.refused());
    EXPECT_EQ(opened.tableLines, (QStringList{"Jméno=Jan", "Město=Brno"}));
    EXPECT_EQ(opened.text, "První řádek\nDruhý");
    EXPECT_EQ(state.CurrentArchivePath, archive("Jan.VMZ"));
    EXPECT_EQ(state.CurrentRecordName, "Jan");
    EXPECT_EQ(workingFiles(), (QStringList{"Jan.tbl", "Jan.txt", "Jan1.bmp"}));
    EXPECT_EQ(records.pictureWorkingFile(), state.TempDir + "Jan1.bmp");
}

// A new archive has no members, so opening it creates an empty table and an empty text in the
// working folder. No picture is created, though its path is still given.
TEST_F(RecordWorkspaceTest, ARecordNeverSavedOpensWithEmptyWorkingFiles)
{
    ASSERT_FALSE(records.create("Prázdný").refused());
    const OpenedRecord opened = records.open("Prázdný.vmz");
    EXPECT_TRUE(opened.tableLines.isEmpty());
    EXPECT_TRUE(opened.text.isEmpty());
    EXPECT_EQ(workingFiles(), (QStringList{"Prázdný.tbl", "Prázdný.txt"}));
    EXPECT_EQ(readWholeFile(state.TempDir + "Prázdný.tbl"), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(records.pictureWorkingFile()));
}

TEST_F(RecordWorkspaceTest, AMissingArchiveIsRefusedAndTheOpenRecordStaysWhole)
{
    addRecord("Jan.vmz", "Jan", true);
    records.open("Jan.vmz");
    records.setLoaded(true);

    // The archive has to be looked for before the working folder is cleared. In the other order
    // this refusal would destroy the files of the record still open, and the save below would lose
    // its picture.
    const OpenedRecord opened = records.open("Zmizelý.vmz");

    EXPECT_EQ(opened.refusal,
              "(L) Záznam nenalezen - " + QDir::toNativeSeparators(archive("Zmizelý.vmz")));
    // The open record keeps its working files, its picture among them, and saves where it is.
    EXPECT_EQ(workingFiles(), (QStringList{"Jan.tbl", "Jan.txt", "Jan1.bmp"}));
    EXPECT_EQ(state.CurrentArchivePath, archive("Jan.vmz"));
    EXPECT_EQ(state.CurrentRecordName, "Jan");
    records.setModified(true);
    EXPECT_FALSE(records.save({"a=b"}, "text").refused());
    EXPECT_EQ(memberNames(readZipWithPython(archive("Jan.vmz"))),
              (QStringList{"Jan.tbl", "Jan.txt", "Jan1.bmp"}));
    EXPECT_FALSE(QFileInfo::exists(archive("Zmizelý.vmz")));

    // Its archive gone, the save is refused and writes nothing.
    QFile::remove(archive("Jan.vmz"));
    records.setModified(true);
    EXPECT_EQ(records.archiveChange(), RecordWorkspace::ArchiveChange::Deleted);
    EXPECT_EQ(records.save({"a=b"}, "text").refusal,
              "(S) Záznam nenalezen - " + QDir::toNativeSeparators(archive("Jan.vmz")));
    // The flag stays set after a refused save, so the edits still count as unsaved.
    EXPECT_TRUE(state.RecordModified);
    EXPECT_FALSE(QFileInfo::exists(archive("Jan.vmz")));
}

TEST_F(RecordWorkspaceTest, ArchivesThatCannotBeOpenedAreErrorsNamingThem)
{
    writeWholeFile(archive("Poškozený.vmz"), "not a zip archive");
    // One byte over MaxTextMemberSize, the smallest table that must be refused.
    writeZipWithPython(archive("Obří.vmz"),
                       {{"Obří.tbl", QByteArray(RecordWorkspace::MaxTextMemberSize + 1, 'a')}});
    for (const QString fileName : {"Poškozený.vmz", "Obří.vmz"}) {
        try {
            records.open(fileName);
            ADD_FAILURE() << "opened " << fileName.toStdString();
        } catch (const VelmoraError& e) {
            // The file name in front tells the user which record the error is about.
            EXPECT_TRUE(e.message().startsWith(fileName + ": ")) << e.message().toStdString();
        }
    }
    // The oversized member was refused before anything of it reached the working folder.
    EXPECT_EQ(QDir(state.TempDir).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(RecordWorkspaceTest, RecordsOfOtherZipToolsOpenWholeAreFoundAndKeepEverythingOnSave)
{
    const QString name = QStringLiteral("Žluťoučký kůň");
    const QByteArray picture = solidBmp(4, 3, Qt::red);
    // How the member names are stored: in code page 852 or in UTF-8 without the zip flag that
    // announces UTF-8, or in UTF-8 with it. The reader has to tell the first two apart from the
    // bytes.
    enum class Names { Cp852Unmarked, Utf8Unmarked, Utf8Marked };
    enum class Table { Ansi, Utf8, Utf16 };
    // Gives the same two table lines in the chosen encoding, with the colour as the one variable
    // part. It is used for the original and again for the bytes expected after the edit.
    const auto tableBytes = [](Table form, const QString& colour) {
        const QString lines = QStringLiteral("Jméno=Kůň\r\nBarva=") + colour + "\r\n";
        switch (form) {
        case Table::Ansi:
            return cp1250(lines);
        case Table::Utf8:
            return "\xEF\xBB\xBF" + lines.toUtf8();
        // utf16() gives code units in the machine's byte order, which agrees with the FF FE mark
        // on a little-endian machine. Each unit takes two bytes, hence size() * 2.
        case Table::Utf16:
            return "\xFF\xFE" +
                   QByteArray(reinterpret_cast<const char*>(lines.utf16()), lines.size() * 2);
        }
        return QByteArray();
    };
    struct Case {
        const char* form;
        Names names;
        ZipForm zip;
        Table table;
    };
    // The braces are the zip form, in the order deflated, data descriptors, ZIP64; {} keeps the
    // defaults, which deflate.
    const Case cases[] = {
        {"CP852, deflated", Names::Cp852Unmarked, {}, Table::Ansi},
        {"CP852, stored", Names::Cp852Unmarked, {false}, Table::Ansi},
        {"CP852, data descriptors", Names::Cp852Unmarked, {true, true}, Table::Ansi},
        {"CP852, ZIP64", Names::Cp852Unmarked, {true, false, true}, Table::Ansi},
        {"UTF-8 unmarked, UTF-8 table", Names::Utf8Unmarked, {}, Table::Utf8},
        {"UTF-8 unmarked, UTF-16 table, all forms",
         Names::Utf8Unmarked,
         {false, true, true},
         Table::Utf16},
        {"UTF-8 marked", Names::Utf8Marked, {false}, Table::Ansi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Makes a member with its name encoded as the case asks and its data still empty, to be
        // filled in by the caller. The last value says whether the name is marked as UTF-8.
        const auto stored = [&](const QString& member) {
            switch (c.names) {
            case Names::Cp852Unmarked:
                return RawMember{cp852(member), {}, false};
            case Names::Utf8Unmarked:
                return RawMember{member.toUtf8(), {}, false};
            case Names::Utf8Marked:
                return RawMember{member.toUtf8(), {}, true};
            }
            return RawMember{};
        };
        RawMember table = stored(name + ".tbl");
        table.data = tableBytes(c.table, QStringLiteral("žlutá"));
        RawMember text = stored(name + ".txt");
        text.data = cp1250(QStringLiteral("Kůň úpěl ďábelské ódy.\r\nDruhý řádek"));
        RawMember bitmap = stored(name + "1.bmp");
        bitmap.data = picture;
        // A folder and a document of another program come first.
        RawMember folder = stored(QStringLiteral("Přílohy/"));
        RawMember document = stored(QStringLiteral("Přílohy/smlouva.doc"));
        document.data = "document";
        // With two foreign entries in front, neither opening nor searching can rely on the table
        // being the first member.
        writeZipWithRawNames(archive(name + ".vmz"), {folder, document, table, text, bitmap},
                             c.zip);

        // Searching reads the archive directly, before the record is opened. The first word is in
        // the text in small letters and the second in the table, so both members and the disregard
        // of case are covered.
        EXPECT_TRUE(recordContentMatches(archive(name + ".vmz"), name,
                                         SearchText(QStringLiteral("ĎÁBELSKÉ"))));
        EXPECT_TRUE(recordContentMatches(archive(name + ".vmz"), name,
                                         SearchText(QStringLiteral("žlutá"))));
        const OpenedRecord opened = records.open(name + ".vmz");
        EXPECT_EQ(opened.tableLines, (QStringList{"Jméno=Kůň", "Barva=žlutá"}));
        EXPECT_EQ(opened.text, QStringLiteral("Kůň úpěl ďábelské ódy.\nDruhý řádek"));
        EXPECT_EQ(records.pictureWorkingFile(), state.TempDir + name + "1.bmp");
        EXPECT_TRUE(QFileInfo::exists(records.pictureWorkingFile()));

        // One cell edited and saved: everything else comes back as it was.
        QStringList edited = opened.tableLines;
        edited[1] = QStringLiteral("Barva=zlatá");
        ASSERT_FALSE(records.save(edited, opened.text).refused());
        const Members saved = readZipWithPython(archive(name + ".vmz"));
        // The new archive holds exactly the table, the text and the picture; the folder and the
        // document are not among its members.
        ASSERT_EQ(memberNames(saved), (QStringList{name + ".tbl", name + ".txt", name + "1.bmp"}));
        // The table must return in the encoding it was read in, mark included, with nothing but
        // the one cell different.
        EXPECT_EQ(saved[0].second, tableBytes(c.table, QStringLiteral("zlatá")));
        EXPECT_EQ(saved[1].second, text.data);
        EXPECT_EQ(saved[2].second, picture);
        // The next case writes an archive of the same name, so this one is cleared away first.
        QFile::remove(archive(name + ".vmz"));
    }
}

TEST_F(RecordWorkspaceTest, ADamagedMemberIsAnErrorNamingRecordAndMember)
{
    // Repeated 20 times so that the text is long enough for deflate to have something to pack.
    const QByteArray text =
        cp1250(QStringLiteral("Hodnota 1000 Kč, splatná v pondělí.\r\n")).repeated(20);
    for (const bool deflate : {false, true}) {
        SCOPED_TRACE(deflate ? "deflated" : "stored");
        writeZipWithPython(archive("Vadný.vmz"),
                           {{"Vadný.txt", text}, {"Vadný.tbl", cp1250("Jméno=Jan\r\n")}}, deflate);
        // One bit of the first member's data flipped, as a failing disk does it.
        QByteArray bytes = readWholeFile(archive("Vadný.vmz"));
        // The text member is written first, so its local header begins at byte 0. Bytes 26 and 28
        // hold the lengths of the name and the extra field, low byte first, and the data starts
        // after 30 bytes plus both. With "Vadný.txt" as 10 bytes of UTF-8 and no extra field, byte
        // 45 is changed. The uchar casts keep bytes above 127 from turning negative.
        const int nameLength = uchar(bytes[26]) | uchar(bytes[27]) << 8;
        const int extraLength = uchar(bytes[28]) | uchar(bytes[29]) << 8;
        bytes[30 + nameLength + extraLength + 5] ^= 0x01;
        writeWholeFile(archive("Vadný.vmz"), bytes);
        // Confirms with another tool that the archive really is damaged before the program's own
        // answer is judged.
        ASSERT_NE(runProcess("unzip", {"-tq", archive("Vadný.vmz")}), 0);

        try {
            records.open("Vadný.vmz");
            ADD_FAILURE() << "opened";
        } catch (const VelmoraError& e) {
            EXPECT_TRUE(e.message().startsWith("Vadný.vmz: Položka archivu \"Vadný.txt\": "))
                << e.message().toStdString();
        }
        // Searching must report the damage too, since a plain "not found" would hide the record
        // from the user.
        EXPECT_THROW(recordContentMatches(archive("Vadný.vmz"), "Vadný", SearchText("Kč")),
                     VelmoraError);
        EXPECT_EQ(readWholeFile(archive("Vadný.vmz")), bytes); // nothing written over it
    }
}

TEST_F(RecordWorkspaceTest, ANamedPipeInPlaceOfAnArchiveIsRefusedWithoutWaiting)
{
    // Opening a pipe for reading normally blocks until someone writes to it, so without a check of
    // the file type this test would hang rather than fail.
    ASSERT_EQ(runProcess("mkfifo", {archive("Roura.vmz")}), 0);
    try {
        records.open("Roura.vmz");
        ADD_FAILURE() << "opened";
    } catch (const VelmoraError& e) {
        EXPECT_EQ(e.message(), "Roura.vmz: Není to obyčejný soubor");
    }
    EXPECT_THROW(recordContentMatches(archive("Roura.vmz"), "Roura", SearchText("x")),
                 VelmoraError);
}

TEST_F(RecordWorkspaceTest, ASaveThatOpeningWouldRefuseWritesNothing)
{
    // The limit is 2 MiB, 2,097,152 bytes. The table starts 4 bytes below it and has no line
    // break, so it still opens.
    const qint64 limit = RecordWorkspace::MaxTextMemberSize;
    const QByteArray nearlyFull(limit - 4, 'a');
    // 1.9 MB of Czech text: a byte a letter in Windows-1250, "ř" two in UTF-8.
    const QString czech = QStringLiteral("řa").repeated(950000);
    writeZipWithPython(archive("Plný.vmz"), {{"Plný.tbl", nearlyFull}, {"Plný.txt", "krátký"}});
    writeZipWithPython(archive("Český.vmz"), {{"Český.tbl", ""}, {"Český.txt", cp1250(czech)}});
    struct Case {
        const char* route;
        const char* fileName;
        std::function<RecordOutcome(const OpenedRecord&)> edit;
        QString refusal;
    };
    // Table: 2,097,148 bytes, 5 letters and CR LF make 2,097,155, which is 3 too many. Text: the
    // arrow is not in Windows-1250, so everything becomes UTF-8. 950,000 times 3 bytes, plus 3 for
    // the mark and 3 for the arrow, make 2,850,006, which is 752,854 too many.
    const Case cases[] = {
        {"a table of 2 MiB less 4 bytes and a few typed letters", "Plný.vmz",
         [&](const OpenedRecord& o) { return records.save({o.tableLines[0] + "slovo"}, o.text); },
         "Tabulka záznamu by po uložení měla 2\u00a0097\u00a0155 bajtů, o 3 bajty více, než "
         "dovoluje "
         "nejvyšší velikost 2 MiB. Záznam nebyl uložen; zkraťte ho a uložte znovu."},
        {"code-page text that becomes UTF-8 with one arrow", "Český.vmz",
         [&](const OpenedRecord& o) { return records.save(o.tableLines, o.text + "→"); },
         "Text záznamu by po uložení měl 2\u00a0850\u00a0006 bajtů, o 752\u00a0854 bajtů více"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        const QByteArray before = readWholeFile(archive(c.fileName));
        const OpenedRecord opened = records.open(c.fileName);
        const QStringList working = workingFiles();
        // The first working file is the table, as ".tbl" sorts before ".txt". It is compared below
        // because a refused save must not have written the new table to the working folder either.
        const QByteArray workingTable = readWholeFile(state.TempDir + working[0]);
        records.setModified(true);

        const RecordOutcome saved = c.edit(opened);

        // Compared by its beginning, because the second case gives just the first part of the
        // message.
        EXPECT_TRUE(saved.refusal.startsWith(c.refusal)) << saved.refusal.toStdString();
        EXPECT_TRUE(state.RecordModified);
        EXPECT_EQ(readWholeFile(archive(c.fileName)), before);
        EXPECT_EQ(readWholeFile(state.TempDir + working[0]), workingTable);
    }
    // Up to the limit is saved, and opens again.
    records.open("Plný.vmz");
    // Two characters below the limit, since CR LF is added after the line: the table then has
    // exactly the greatest size allowed, which both saving and opening must accept.
    ASSERT_FALSE(records.save({QString(limit - 2, u'b')}, {}).refused());
    EXPECT_EQ(records.open("Plný.vmz").tableLines, QStringList{QString(limit - 2, u'b')});
}

TEST_F(RecordWorkspaceTest, SaveReplacesTheArchiveWithTableTextAndPicture)
{
    addRecord("Jan.vmz", "Jan", true);
    records.open("Jan.vmz");
    records.setModified(true);

    // One very long cell. In Windows-1250 "ž" takes one byte, so the value is stored as 40,000
    // bytes. The no-break space in the text below must likewise stay one and not turn into a
    // blank.
    const QString value(40000, u'ž');
    EXPECT_FALSE(records.save({"Jméno=Jan", "a=" + value}, "Nový\u00a0text\nkonec").refused());

    const Members saved = readZipWithPython(archive("Jan.vmz"));
    EXPECT_EQ(memberNames(saved), (QStringList{"Jan.tbl", "Jan.txt", "Jan1.bmp"}));
    EXPECT_EQ(saved[0].second, cp1250("Jméno=Jan\r\na=" + value + "\r\n"));
    EXPECT_EQ(saved[1].second, cp1250("Nový\u00a0text\r\nkonec"));
    EXPECT_EQ(saved[2].second, Picture);
    EXPECT_FALSE(state.RecordModified);

    // A picture set is saved as a bitmap; one removed, the record is saved without the member.
    QImage red(640, 480, QImage::Format_RGB32);
    red.fill(Qt::red);
    records.setPicture(red);
    // Empty table and text are saved as empty members, so the picture is still the third member,
    // at index 2.
    EXPECT_FALSE(records.save({}, {}).refused());
    QImage bitmap;
    bitmap.loadFromData(readZipWithPython(archive("Jan.vmz"))[2].second, "BMP");
    EXPECT_EQ(bitmap.size(), red.size());
    EXPECT_EQ(bitmap.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_TRUE(records.removePicture());
    EXPECT_FALSE(records.hasPicture());
    EXPECT_FALSE(records.save({}, {}).refused());
    // With the picture removed the archive has no picture member at all, not an empty one.
    EXPECT_EQ(memberNames(readZipWithPython(archive("Jan.vmz"))),
              (QStringList{"Jan.tbl", "Jan.txt"}));
}

TEST_F(RecordWorkspaceTest, RemoveDeletesTheOpenRecordAndEndsTheLoadedState)
{
    addRecord("Jan.vmz", "Jan");
    records.open("Jan.vmz");
    records.setLoaded(true);
    records.setModified(true);

    // Removing deletes the archive and clears the loaded and modified flags, but keeps the name
    // and path. That is why the second call below can name the record in its refusal.
    const RecordOutcome removed = records.remove();

    EXPECT_FALSE(removed.refused());
    EXPECT_TRUE(removed.warning.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(archive("Jan.vmz")));
    EXPECT_FALSE(state.RecordLoaded);
    EXPECT_FALSE(state.RecordModified);
    EXPECT_EQ(state.CurrentRecordName, "Jan"); // it goes on naming the deleted record
    EXPECT_EQ(records.remove().refusal,
              "Chyba: záznam \"" + QDir::toNativeSeparators(archive("Jan.vmz")) + "\" neexistuje.");
}

TEST_F(RecordWorkspaceTest, RenameMovesTheWorkingFilesAndTheArchive)
{
    addRecord("Jan.vmz", "Jan", true);
    addRecord("Anna.vmz", "Anna");
    records.open("Jan.vmz");

    // The record's own name is refused as existing like any other, and "anna" collides with "Anna"
    // in spite of its case.
    const struct {
        QString name;
        QString refusal;
    } refused[] = {
        {"Jan", "Záznam \"Jan\" již existuje!"}, // Cancel gives the old name back
        {"anna", "Záznam \"anna\" již existuje!"},
        {"Jan*", Forbidden},
        {"", EmptyName},
    };
    for (const auto& r : refused)
        EXPECT_EQ(records.rename(r.name, {}, {}).refusal, r.refusal);
    // A text that could not be saved under the new name moves nothing either.
    const QString tooLong(int(RecordWorkspace::MaxTextMemberSize) + 1, u'x');
    EXPECT_TRUE(records.rename("Jan Novák", {}, tooLong).refused());
    EXPECT_EQ(state.CurrentRecordName, "Jan");
    EXPECT_EQ(workingFiles(), (QStringList{"Jan.tbl", "Jan.txt", "Jan1.bmp"}));

    // Undone when the save after it fails: every file and the name as they were.
    EXPECT_FALSE(records.rename("Jan Novák", {}, {}).refused());
    // Takes back the last rename: archive, working files, current name and path all return to
    // "Jan".
    records.undoRename();
    EXPECT_EQ(state.CurrentRecordName, "Jan");
    EXPECT_EQ(state.CurrentArchivePath, archive("Jan.vmz"));
    EXPECT_EQ(workingFiles(), (QStringList{"Jan.tbl", "Jan.txt", "Jan1.bmp"}));
    EXPECT_TRUE(QFileInfo::exists(archive("Jan.vmz")));

    EXPECT_FALSE(records.rename("Jan Novák", {}, {}).refused());
    EXPECT_EQ(state.CurrentRecordName, "Jan Novák");
    EXPECT_EQ(state.CurrentArchivePath, archive("Jan Novák.vmz"));
    EXPECT_EQ(workingFiles(), (QStringList{"Jan Novák.tbl", "Jan Novák.txt", "Jan Novák1.bmp"}));
    EXPECT_FALSE(QFileInfo::exists(archive("Jan.vmz")));

    // The save goes to the renamed archive, and its members, the picture among them, now carry the
    // new record name.
    EXPECT_FALSE(records.save({"Jméno=Jan"}, "text").refused());
    EXPECT_EQ(memberNames(readZipWithPython(archive("Jan Novák.vmz"))),
              (QStringList{"Jan Novák.tbl", "Jan Novák.txt", "Jan Novák1.bmp"}));
}

TEST_F(RecordWorkspaceTest, SnapshotGivesTheOpenRecordAsShown)
{
    addRecord("Jan.vmz", "Jan", true);
    records.open("Jan.vmz");
    // Rows and text come from the arguments, which stand for what the editor shows, and not from
    // the archive. The empty row is kept, so two rows are expected.
    const RecordSnapshot shown = records.snapshot({{"Jméno", "Jan"}, {"", ""}}, "neuložený text");
    EXPECT_EQ(shown.name, "Jan");
    ASSERT_EQ(shown.rows.size(), 2);
    EXPECT_EQ(shown.rows[0].subject, "Jméno");
    EXPECT_EQ(shown.rows[0].value, "Jan");
    EXPECT_EQ(shown.text, "neuložený text");
}

// Without its folders the workspace would clear and unpack in the current directory.
TEST_F(RecordWorkspaceTest, NothingIsDoneWithoutTheFolders)
{
    addRecord("Jan.vmz", "Jan");
    records.open("Jan.vmz");
    const QString current = QDir::currentPath();
    // Makes the working folder the current directory. If an empty path were taken as relative,
    // clearing or unpacking would hit Jan's working files, and the check at the end would notice.
    QDir::setCurrent(dir.path() + "/TEMP");
    // Copies are needed, as state is a reference and setFolders() below changes what it shows.
    const QString files = state.FilesDir, temp = state.TempDir;
    // Each round leaves out one folder and keeps the other, so a check of just one of them would
    // not pass.
    for (const auto& [filesDir, tempDir] :
         {std::pair{QString(), temp}, std::pair{files, QString()}}) {
        records.setFolders(filesDir, tempDir);
        EXPECT_THROW(records.open("Jan.vmz"), VelmoraError);
        EXPECT_THROW(records.save({}, {}), VelmoraError);
        EXPECT_THROW((void)records.rename("Nový", {}, {}), VelmoraError);
        EXPECT_THROW(records.remove(), VelmoraError);
    }
    // The folders are set again because workingFiles() and archive() build their paths from state.
    // The current directory is restored too, since it belongs to the whole process and TEMP goes
    // away with the test.
    records.setFolders(files, temp);
    QDir::setCurrent(current);
    EXPECT_EQ(workingFiles(), (QStringList{"Jan.tbl", "Jan.txt"}));
    EXPECT_TRUE(QFileInfo::exists(archive("Jan.vmz")));
}

} // namespace
