/*
 * Checks the session that opens, saves and deletes records, wired to a list and an editor without
 * a main window. The fixture stores two records, Anna and Žofie, and gives the session and the
 * index the same folder of files. Spies record the signals for the open state and the title, while
 * Python reads the archives to show what was really saved.
 */
#include "mainwindow/RecordSession.h"

#include "mainwindow/RecordEditor.h"
#include "mainwindow/RecordList.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The session over a list and an editor of their own, without the main window.
class RecordSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.addRecord(QStringLiteral("Anna"), {QStringLiteral("Město=Brno")},
                         QStringLiteral("první"));
        folder.addRecord(QStringLiteral("Žofie"), {QStringLiteral("Město=Zlín")},
                         QStringLiteral("druhý"));
        QDir(folder.path()).mkdir(QStringLiteral("TEMP"));
        session.setFolders(folder.files(), folder.temp());
        index.setFolder(folder.files());
    }

    ProgramFolder folder;
    ScriptedPromptsScope prompts;
    ProgramSettings settings;
    // The list refers to the index, and the session to the list, the editor and the settings. This
    // order of declaration builds each before its user and destroys it after.
    RecordIndex index;
    RecordList list{index};
    RecordEditor editor;
    RecordSession session{list, editor, settings};
};

TEST_F(RecordSessionTest, OpeningMovingAndDeletingAnswerWithTheTitleAndTheOpenState)
{
    QSignalSpy changed(&session, &RecordSession::openChanged);
    QSignalSpy titles(&session, &RecordSession::titleChanged);

    session.last();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(session.state().RecordLoaded);
    ASSERT_EQ(titles.count(), 1);
    // takeFirst also removes the entry, so the next title checked is the one from the next move.
    EXPECT_EQ(titles.takeFirst().at(0).toString(), QStringLiteral("Dravenot Velmora - (2) Žofie"));
    EXPECT_EQ(editor.text(), QStringLiteral("druhý"));

    // An edit is offered for saving before the next record opens; saved by the setting here.
    settings.AutoSave = true;
    // With AutoSave on, leaving the record writes Žofie's archive before Anna opens, which is why
    // the new text is looked for there.
    editor.setText(QStringLiteral("změněný"));
    session.previous();
    EXPECT_EQ(titles.takeFirst().at(0).toString(), QStringLiteral("Dravenot Velmora - (1) Anna"));
    const Members saved = readZipWithPython(folder.files() + QStringLiteral("Žofie.vmz"));
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.at(1).second, cp1250(QStringLiteral("změněný")));

    // Earlier moves have added signals to the spy, so it is emptied to count those of the deletion
    // alone.
    changed.clear();
    const RecordOutcome removed = session.removeOpen();
    EXPECT_FALSE(removed.refused());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(session.state().RecordLoaded);
    EXPECT_EQ(index.names(), QStringList{QStringLiteral("Žofie")});
    // Both earlier titles were taken out, so an empty spy means that the deletion announced none.
    EXPECT_TRUE(titles.isEmpty());
}

TEST_F(RecordSessionTest, AnArchiveThatCannotBeOpenedClosesTheEditor)
{
    session.first();
    ASSERT_TRUE(session.state().RecordLoaded);
    QFile damaged(folder.files() + QStringLiteral("Žofie.vmz"));
    // WriteOnly truncates the file, so nothing of the valid archive is left, while the list goes
    // on offering the record.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not an archive");
    damaged.close();

    QSignalSpy changed(&session, &RecordSession::openChanged);
    // The failure reaches the caller as an exception, yet the session must already have closed
    // Anna and announced it once, so that no half-open record remains.
    EXPECT_ANY_THROW(session.next());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(session.state().RecordLoaded);
}

} // namespace
