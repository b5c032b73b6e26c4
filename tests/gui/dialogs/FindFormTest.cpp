#include "dialogs/FindForm.h"
#include "VelmoraForms.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "record/SafeFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FindFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder.addRecord("Auto", {"barva=Černý"}, "rychlé");
        folder.addRecord("Autobus", {"a=1"}, "Černý kocour, Černý pes");
        folder.addRecord("Kolo", {}, "kolo");
        w().show();
    }
    TForm1& w() { return folder.window(); }
    TFindForm& find() { return *folder.forms().FindForm; }
    QString heading() { return find().findChild<QLabel*>("Label7")->text(); }
    QLineEdit* quick() { return w().findChild<QLineEdit*>("Edit2"); }
    QStringList results()
    {
        QStringList names;
        for (int i = 0; i < find().results()->count(); ++i)
            names << find().results()->item(i)->text();
        return names;
    }
    void inNames(bool on)
    {
        find().findChild<QRadioButton*>(on ? "InNam" : "InFil")->setChecked(true);
    }
    // Runs command, which shows the dialog modally; check sees it shown, then Esc closes it.
    void whileShown(const std::function<void()>& command, const std::function<void()>& check)
    {
        bool shown = false;
        QTimer
            poll; // a search keeps the window painted, so timers may fire before the dialog shows
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!find().isVisible())
                return;
            poll.stop();
            shown = true;
            check();
            QTest::keyClick(&find(), Qt::Key_Escape);
        });
        poll.start();
        command();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(find().isVisible());
    }

    ScriptedPromptsScope prompts;
    ProgramFolder folder;
};

TEST_F(FindFormTest, StartsInTheQueryViewSearchingInsideRecords)
{
    EXPECT_TRUE(find().findChild<QRadioButton*>("InFil")->isChecked());
    EXPECT_EQ(find().windowTitle(), QStringLiteral("Najít soubor"));
    EXPECT_EQ(find().size(), QSize(271, 224));
    whileShown([&] { w().SpeedButton13Click(); },
               [&] {
                   EXPECT_EQ(heading(), QStringLiteral("Hledat:"));
                   EXPECT_TRUE(find().findChild<QLineEdit*>("Edit1")->isVisible());
                   EXPECT_FALSE(find().findChild<QWidget*>("Panel2")->isVisible());
               });
}

TEST_F(FindFormTest, SearchInNamesAndInsideRecords)
{
    struct Row {
        bool names;
        const char* query;
        QStringList found;
    };
    const Row rows[] = {
        {true, "auto", {"Auto", "Autobus"}},
        {true, "", {}},
        {false, "černý", {"Auto", "Autobus"}}, // in the table, in the text (listed once)
        {false, "ČERNÝ", {"Auto", "Autobus"}},
        {false, "cerny", {}},
        {false, "kolo", {"Kolo"}},
        {false, "a=1", {"Autobus"}}, // across the equals sign of a table line
        {false, "Auto", {}},         // the name is not searched inside records
        {false, "", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.query);
        inNames(r.names);
        find().SearchRecords(QString::fromUtf8(r.query));
        EXPECT_EQ(results(), r.found);
        EXPECT_EQ(heading(), QStringLiteral("Nalezeno %1 výsledků.").arg(r.found.size()));
        auto* progress = find().findChild<QProgressBar*>("Progress");
        EXPECT_EQ(progress->maximum(), 3);
        EXPECT_EQ(progress->value(), 3);
        EXPECT_EQ(find().results()->selectedItems().size(), 0);
    }
}

TEST_F(FindFormTest, ADamagedArchiveEndsTheSearchKeepingTheResultsBeforeIt)
{
    writeWholeFile(folder.files() + "Autoškola.vmz", "not an archive");
    w().rereadRecordList();
    quick()->setText("černý");
    actionOf(w(), "Najtdal1")->trigger();
    EXPECT_EQ(prompts->errors, QStringList{"Autoškola.vmz: Soubor není archiv ZIP"});
    EXPECT_EQ(results(), (QStringList{"Auto", "Autobus"}));
    EXPECT_EQ(heading(), QStringLiteral("Probíhá vyhledávání..."));
    EXPECT_EQ(find().findChild<QProgressBar*>("Progress")->value(), 3); // up to the damaged one
    EXPECT_FALSE(find().isVisible());
    EXPECT_EQ(find().queryText(), QString()); // the next F3 searches again
}

TEST_F(FindFormTest, ArchivesAreReadAsTheListFoundThem)
{
    // The extension in any case, as the list shows and opens it.
    writeZipWithPython(folder.files() + "Velký.VMZ",
                       {{"Velký.tbl", {}}, {"Velký.txt", cp1250("Černý vůz")}});
    // A text far over what opening allows, deflated to a few kilobytes: refused unread.
    writeZipWithPython(folder.files() + "Zátěž.vmz",
                       {{"Zátěž.tbl", {}}, {"Zátěž.txt", QByteArray(3 << 20, 'a') + "černý"}});
    w().rereadRecordList();
    quick()->setText("černý");
    actionOf(w(), "Najtdal1")->trigger();
    EXPECT_EQ(results(), (QStringList{"Auto", "Autobus", "Velký"}));
    EXPECT_EQ(prompts->errors,
              QStringList{"Zátěž.vmz: Položka \"Zátěž.txt\" je větší než 2 MiB, záznam nelze "
                          "otevřít."});
}

TEST_F(FindFormTest, NoRecordsShowAnIdleProgressBar)
{
    for (const char* name : {"Auto", "Autobus", "Kolo"})
        QFile::remove(folder.files() + name + ".vmz");
    w().rereadRecordList();
    for (bool names : {true, false}) {
        inNames(names);
        find().SearchRecords(QStringLiteral("x"));
        auto* progress = find().findChild<QProgressBar*>("Progress");
        EXPECT_NE(progress->maximum(), 0); // 0 to 0 is Qt's busy animation
        EXPECT_EQ(progress->value(), progress->minimum());
        EXPECT_EQ(heading(), QStringLiteral("Nalezeno 0 výsledků."));
    }
}

TEST_F(FindFormTest, QuickSearchCycle)
{
    quick()->setFocus();
    QTest::keyClicks(quick(), "kocour");
    whileShown([&] { QTest::keyClick(quick(), Qt::Key_Return); },
               [&] {
                   EXPECT_EQ(results(), QStringList{"Autobus"});
                   EXPECT_EQ(heading(), QStringLiteral("Nalezeno 1 výsledků."));
                   // Spoken with the results, which have the focus.
                   EXPECT_EQ(find().results()->accessibleDescription(), heading());
                   EXPECT_EQ(find().findChild<QLineEdit*>("Edit1")->text(),
                             QStringLiteral("kocour"));
               });
    EXPECT_EQ(heading(), QStringLiteral("Hledat:")); // closing returns to the query view

    quick()->setText("černý");
    whileShown([&] { actionOf(w(), "Najtdal1")->trigger(); }, [] {});
    actionOf(w(), "Najtdal1")->trigger(); // F3: the first result
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("Auto"));
    actionOf(w(), "Najtdal1")->trigger(); // the second
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("Autobus"));
    // After the last, the quick text is emptied and the dialog opens empty.
    whileShown([&] { actionOf(w(), "Najtdal1")->trigger(); },
               [&] { EXPECT_EQ(find().findChild<QLineEdit*>("Edit1")->text(), QString()); });
    EXPECT_EQ(quick()->text(), QString());
    whileShown([&] { w().SpeedButton14Click(); }, [] {}); // empty quick text: just the dialog

    // Only the case changed: a new search.
    quick()->setText("ČERNÝ");
    whileShown([&] { w().SpeedButton14Click(); },
               [&] { EXPECT_EQ(heading(), QStringLiteral("Nalezeno 2 výsledků.")); });
    // Esc in the quick text empties it without a search.
    QTest::keyClick(quick(), Qt::Key_Escape);
    EXPECT_EQ(quick()->text(), QString());
}

TEST_F(FindFormTest, OpeningAResultOffersToSaveAndCloses)
{
    inNames(true);
    find().SearchRecords("o");
    EXPECT_EQ(results(), (QStringList{"Auto", "Autobus", "Kolo"}));
    find().lBoxDblClick(); // nothing selected: nothing
    EXPECT_FALSE(w().state().RecordLoaded);

    w().findChild<RecordList*>("List")->selectRow(0);
    w().ListDblClick();
    setAutoSave(w(), false);
    makeAnEdit(w());
    prompts->answers = {false};
    whileShown([&] { find().exec(); },
               [&] {
                   find().results()->setCurrentRow(2);
                   QTest::keyClick(find().results(), Qt::Key_Return);
               });
    EXPECT_EQ(prompts->questions, QStringList{"Uložit změny v \"Auto\" ?"});
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("Kolo"));

    // After a double click on result 2, find next opens result 3.
    quick()->setText("o");
    find().setQueryText("o");
    find().results()->setCurrentRow(1);
    find().lBoxDblClick();
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("Autobus"));
    w().SpeedButton14Click();
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("Kolo"));
    // The last result highlighted: there is no next one, and nothing is chosen.
    QSignalSpy chosen(&find(), &TFindForm::recordChosen);
    EXPECT_FALSE(find().openNextResult());
    EXPECT_EQ(chosen.count(), 0);
    find().results()->setCurrentRow(0);
    EXPECT_TRUE(find().openNextResult());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), QStringLiteral("Autobus"));
}

// After a search no result is chosen, and Enter does nothing; the first Down chooses the first
// result, which the focus frames, as in a list box without a selection, and Enter opens it. The
// record list, with no record chosen yet, does the same.
TEST_F(FindFormTest, TheFirstDownInAListWithoutAChoiceChoosesTheFramedItem)
{
    inNames(true);
    QStringList chosenBeforeDown;
    whileShown([&] { find().exec(); },
               [&] {
                   auto* query = find().findChild<QLineEdit*>("Edit1");
                   query->setText("o");
                   QTest::keyClick(query, Qt::Key_Return);
                   QListWidget* list = find().results();
                   ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, 2000));
                   QTest::keyClick(list, Qt::Key_Return);
                   for (const QListWidgetItem* item : list->selectedItems())
                       chosenBeforeDown << item->text();
                   ASSERT_TRUE(find().isVisible()); // nothing chosen, nothing opened
                   QTest::keyClick(list, Qt::Key_Down);
                   QTest::keyClick(list, Qt::Key_Return);
               });
    EXPECT_EQ(chosenBeforeDown, QStringList());
    EXPECT_EQ(w().state().CurrentRecordName, QStringLiteral("Auto"));

    ProgramFolder other;
    other.addRecord("Auto");
    other.addRecord("Kolo");
    other.window().show();
    auto* records = other.window().findChild<RecordList*>("List");
    records->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return records->currentIndex().isValid(); }, 2000));
    ASSERT_TRUE(records->selectedItems().isEmpty());
    QTest::keyClick(records, Qt::Key_Down);
    QTest::keyClick(records, Qt::Key_Return);
    EXPECT_EQ(other.window().state().CurrentRecordName, QStringLiteral("Auto"));
    QTest::keyClick(records, Qt::Key_Down); // from a chosen record, Down moves on
    EXPECT_EQ(records->currentRow(), 1);
}

TEST_F(FindFormTest, TheSearchButtonCopiesTheQueryIntoTheQuickText)
{
    whileShown([&] { find().exec(); },
               [&] {
                   find().findChild<QLineEdit*>("Edit1")->setText("kolo");
                   QTest::keyClick(find().findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
                   EXPECT_EQ(results(), QStringList{"Kolo"});
               });
    EXPECT_EQ(quick()->text(), QStringLiteral("kolo"));
    // Shown again, the dialog takes the quick text, and keeps the mode of the run.
    inNames(true);
    whileShown([&] { find().exec(); },
               [&] {
                   EXPECT_EQ(find().queryText(), QStringLiteral("kolo"));
                   EXPECT_TRUE(find().searchesNames());
               });
}

} // namespace
