/*
 * Checks how records are found in a folder, first by RecordStore, which reads the folder, and then
 * by RecordIndex, which keeps the sorted list and updates it on reread(). A fresh listRecords()
 * serves as the measure: after each change the index, and a list maintained just from its signals,
 * must equal it. The files hold one byte or none, because names alone matter here. Some tests keep
 * names that differ only in case side by side, so they need a case-sensitive file system.
 */
#include "record/RecordStore.h"
#include "record/RecordIndex.h"
#include "record/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

class RecordStoreTest : public testing::Test {
protected:
    // Sorting follows the default locale, which belongs to the whole process. It is set to Czech
    // for each test and put back to C by the destructor so that other tests are not affected.
    RecordStoreTest() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    ~RecordStoreTest() override { QLocale::setDefault(QLocale::c()); }
    // Ends with a slash, since callers append file names to it directly.
    QString folder() const { return dir.path() + u'/'; }
    void files(const QStringList& names)
    {
        for (const QString& name : names)
            writeWholeFile(folder() + name, "x");
    }
    QTemporaryDir dir;
};

TEST_F(RecordStoreTest, TheListHoldsTheRecordsInCzechOrderWithoutRegardToCase)
{
    // Each odd name tests one rule: ".VMZ" counts as the extension, a leading dot hides the
    // record, "vmz" without a dot is no extension, and a leading colon must not be taken for a Qt
    // resource path.
    files({"čáp.vmz", "Cibule.vmz", "chata.vmz", "hrad.vmz", "a.b.VMZ", ".skrytý.vmz", "x.txt",
           "vmz", ":dvojtečka.vmz"});
    QDir(dir.path()).mkdir("složka.vmz");
    QStringList names;
    for (const RecordStore::Entry& entry : RecordStore::listRecords(folder()))
        names << entry.name;
    // Czech: c, č, h, ch; hidden files, folders and other extensions are no records.
    EXPECT_EQ(names, (QStringList{":dvojtečka", "a.b", "Cibule", "čáp", "hrad", "chata"}));
}

TEST_F(RecordStoreTest, AFileIsFoundInAnyCaseTheExactSpellingFirst)
{
    files({"Anna.vmz", "anna.vmz", "BOB.vmz", ":x.vmz"});
    struct Case {
        const char* wanted;
        const char* found;
    };
    files({"čáp.vmz", "Xavier Ňouma.vmz", "\u212Aarel.vmz"}); // a Kelvin sign folds to k
    QDir(dir.path()).mkdir("Složka.vmz");
    // When nothing matches, the wanted spelling comes back joined to the folder, as for
    // "nikdo.vmz". A folder is no match either, so "složka.vmz" returns unchanged although
    // "Složka.vmz" exists. "xavier ňoumb.vmz" differs from a real name in its last letter and must
    // not match.
    for (const Case& c :
         {Case{"anna.vmz", "anna.vmz"}, Case{"Anna.vmz", "Anna.vmz"}, Case{"bob.vmz", "BOB.vmz"},
          Case{":x.vmz", ":x.vmz"}, Case{"nikdo.vmz", "nikdo.vmz"}, Case{"ČÁP.VMZ", "čáp.vmz"},
          Case{"xavier ňOUMA.vmz", "Xavier Ňouma.vmz"},
          Case{"xavier ňoumb.vmz", "xavier ňoumb.vmz"}, Case{"karel.vmz", "\u212Aarel.vmz"},
          Case{"složka.vmz", "složka.vmz"}}) {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(RecordStore::findFileIgnoringCase(folder(), QString::fromUtf8(c.wanted)),
                  folder() + QString::fromUtf8(c.found));
    }
    // A name that would lead out of the folder finds nothing.
    EXPECT_EQ(RecordStore::findFileIgnoringCase(folder(), "../Anna.vmz"), QString());
}

TEST_F(RecordStoreTest, APositionIsTheExactNamesElseTheFirstInAnotherCase)
{
    files({"Anna.vmz", "anna.vmz", "Bob.vmz"});
    RecordIndex index;
    index.setFolder(folder());
    ASSERT_EQ(index.count(), 3);
    // Positions count from 1 and 0 means not found, hence the + 1 on each list index.
    const int exactUpper = int(index.names().indexOf("Anna")) + 1;
    const int exactLower = int(index.names().indexOf("anna")) + 1;
    EXPECT_EQ(index.positionOf("Anna"), exactUpper);
    EXPECT_EQ(index.positionOf("anna"), exactLower);
    // "ANNA" has no exact match, so the earlier of "Anna" and "anna" wins, whichever way the
    // collation puts them.
    EXPECT_EQ(index.positionOf("ANNA"), qMin(exactUpper, exactLower));
    EXPECT_EQ(index.positionOf("bob"), int(index.names().indexOf("Bob")) + 1);
    EXPECT_EQ(index.positionOf("nikdo"), 0);

    // Among many, every name is found where the list has it, in any case.
    files({"čáp.vmz", "Cesta.vmz", "ábel.vmz", "Zebra.vmz", "žába.vmz", "ŽÁBA.vmz", "1.vmz",
           "chata.vmz", "Hrad.vmz", "_x.vmz"});
    index.reread();
    const QStringList names = index.names();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(index.positionOf(name), names.indexOf(name) + 1);
        const QString upper = name.toUpper();
        // A plain linear search gives the expected answer. It cannot run off the end, because the
        // name that was put in upper case is itself in the list. "žába" in upper case is a record
        // of its own, so there the exact spelling takes precedence.
        const auto first = std::find_if(names.begin(), names.end(), [&](const QString& n) {
            return n.compare(upper, Qt::CaseInsensitive) == 0;
        });
        EXPECT_EQ(index.positionOf(upper), names.contains(upper) ? names.indexOf(upper) + 1
                                                                 : int(first - names.begin()) + 1);
    }
}

// The index read again after changes made by the program or by anyone else holds what a fresh
// reading of the folder holds, in the same order; its signals lead a list from the old to the new.
TEST_F(RecordStoreTest, ReadingAgainTakesInEveryChangeAsAFreshReadingWouldHaveIt)
{
    struct Change {
        const char* what;
        QStringList add, remove;
        bool readWhole = false; // too many changes for one at a time
    };
    QStringList many;
    for (int i = 0; i < 2500; ++i)
        many << QStringLiteral("hromadně %1.vmz").arg(i);
    // The rows build on each other: each starts from the folder the row before left behind. "every
    // record gone" therefore has to name whatever is still there from the first five files and the
    // later additions.
    const Change changes[] = {
        {"nothing", {}, {}},
        {"a record added", {"Cibule.vmz"}, {}},
        {"a record removed", {}, {"Bob.vmz"}},
        {"renamed", {"Žofie.vmz"}, {"Anna.vmz"}},
        {"renamed in case", {"Čáp.vmz"}, {"čáp.vmz"}},
        {"both ends", {"0.vmz", "žžž.vmz"}, {}},
        {"another extension case", {"Eva.VMZ"}, {}},
        {"a name the others collate level with", {"CHATA.vmz"}, {}},
        {"every record gone",
         {},
         {"Cibule.vmz", "Čáp.vmz", "Dvořák.vmz", "Žofie.vmz", "0.vmz", "žžž.vmz", "Eva.VMZ",
          "Chata.vmz", "CHATA.vmz"}},
        {"many added", many, {}, true},
        {"many removed", {}, many, true},
    };
    files({"Anna.vmz", "Bob.vmz", "čáp.vmz", "Chata.vmz", "Dvořák.vmz"});
    RecordIndex index;
    index.setFolder(folder());
    QStringList shown = index.names(); // as a list kept by the signals shows them
    int resets = 0;
    // A reset replaces the shown list as a whole, while removed and inserted carry one zero-based
    // row each. The rows hold just for the moment of their signal, so they are applied at once and
    // in order, and nameAt(row) must already give the new name when inserted arrives.
    QObject::connect(&index, &RecordIndex::reset, [&] {
        shown = index.names();
        ++resets;
    });
    QObject::connect(&index, &RecordIndex::removed, [&](int row) { shown.removeAt(row); });
    QObject::connect(&index, &RecordIndex::inserted,
                     [&](int row) { shown.insert(row, index.nameAt(row)); });
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        files(c.add);
        for (const QString& name : c.remove)
            ASSERT_TRUE(QFile::remove(folder() + name));
        QDir(dir.path()).mkdir("není záznam.vmz"); // a folder stays out
        resets = 0;
        index.reread();
        QStringList fresh, freshFiles;
        for (const RecordStore::Entry& entry : RecordStore::listRecords(folder())) {
            fresh << entry.name;
            freshFiles << entry.fileName();
        }
        EXPECT_EQ(index.names(), fresh);
        EXPECT_EQ(index.fileNames(), freshFiles);
        EXPECT_EQ(shown, fresh);
        // Few changes must come as single rows, which lets a view keep its place; 2500 at once
        // must come as exactly one reset.
        EXPECT_EQ(resets, c.readWhole ? 1 : 0);
    }
}

// Names that are no UTF-8 (copied from an old stick) and names beyond U+FFFF or from U+E000 on:
// reading again finds each once, in the order a fresh reading gives, in the C locale too.
TEST_F(RecordStoreTest, OddNamesAreReadAgainAsAFreshReadingHasThem)
{
    QString here;
    // Creates the file through the C library because its name is raw bytes that a QString cannot
    // carry unchanged.
    const auto rawFile = [&](const QByteArray& name) {
        const QByteArray path = QFile::encodeName(here) + name;
        FILE* file = std::fopen(path.constData(), "wb");
        ASSERT_TRUE(file);
        std::fclose(file);
    };
    // The literals are split because a hex escape takes in each hex digit that follows: "\xE8ap"
    // would be read as \xE8a. Where file names are UTF-8, the stray bytes decode to U+FFFD, so the
    // first and third names look the same as QStrings.
    const QList<QByteArray> rawNames = {"\xE8"
                                        "ap.vmz",
                                        "\xE8"
                                        "aq.vmz",
                                        "\x9A"
                                        "ap.vmz"};
    const QStringList beyond = {QStringLiteral("\U00010000 starý.vmz"),
                                QStringLiteral("\uE000 soukromý.vmz"), QStringLiteral("\uFFFD.vmz"),
                                QStringLiteral("a.vmz")};
    for (const QLocale& locale : {QLocale(QLocale::Czech), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        QTemporaryDir folderOfLocale;
        here = folderOfLocale.path() + u'/';
        // Stands in for the fixture's method of the same name, since this test uses a new folder
        // for each locale.
        const auto files = [&](const QStringList& names) {
            for (const QString& name : names)
                writeWholeFile(here + name, "x");
        };
        for (const QByteArray& name : rawNames.mid(0, 2))
            rawFile(name);
        files(beyond.mid(0, 2));
        RecordIndex index;
        index.setFolder(here);
        QStringList shown = index.names();
        QObject::connect(&index, &RecordIndex::reset, [&] { shown = index.names(); });
        QObject::connect(&index, &RecordIndex::removed, [&](int row) { shown.removeAt(row); });
        QObject::connect(&index, &RecordIndex::inserted,
                         [&](int row) { shown.insert(row, index.nameAt(row)); });
        // The empty steps at both ends check that reading an unchanged folder again changes
        // nothing, even with names that decode alike.
        const std::function<void()> changes[] = {
            [] {},
            [&] { rawFile(rawNames[2]); },
            [&] { files(beyond.mid(2)); },
            [&] { QFile::remove(here + beyond[0]); },
            [&] { std::remove((QFile::encodeName(here) + rawNames[0]).constData()); },
            [] {},
        };
        for (const auto& change : changes) {
            change();
            index.reread();
            QStringList fresh;
            for (const RecordStore::Entry& entry : RecordStore::listRecords(here))
                fresh << entry.name;
            EXPECT_EQ(index.names(), fresh);
            EXPECT_EQ(shown, fresh);
        }
        // Four files at first, plus one raw name, plus two ordinary ones, less two removed, makes
        // five.
        EXPECT_EQ(index.count(), 5);
        for (const QByteArray& name : rawNames) // which QTemporaryDir cannot remove
            std::remove((QFile::encodeName(here) + name).constData());
    }
}

} // namespace
