#include "record/RecordStore.h"
#include "record/RecordIndex.h"
#include "record/SafeFile.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordStoreTest : public testing::Test {
protected:
    RecordStoreTest() { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
    ~RecordStoreTest() override { QLocale::setDefault(QLocale::c()); }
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
    for (const Case& c :
         {Case{"anna.vmz", "anna.vmz"}, Case{"Anna.vmz", "Anna.vmz"}, Case{"bob.vmz", "BOB.vmz"},
          Case{":x.vmz", ":x.vmz"}, Case{"nikdo.vmz", "nikdo.vmz"}}) {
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
    const int exactUpper = int(index.names().indexOf("Anna")) + 1;
    const int exactLower = int(index.names().indexOf("anna")) + 1;
    EXPECT_EQ(index.positionOf("Anna"), exactUpper);
    EXPECT_EQ(index.positionOf("anna"), exactLower);
    EXPECT_EQ(index.positionOf("ANNA"), qMin(exactUpper, exactLower));
    EXPECT_EQ(index.positionOf("bob"), int(index.names().indexOf("Bob")) + 1);
    EXPECT_EQ(index.positionOf("nikdo"), 0);
}

} // namespace
