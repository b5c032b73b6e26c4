// Every command of the main window through each control that gives it: its menu item, tool
// button, list button or pop-up item runs the command's handler, and is off where no record is
// open for a command on the open record.
#include "VelmoraForms.h"
#include "dialogs/PrintForm.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "program/ProgramFolder.h"
#include "settings/Commands.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "widgets/WebPages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using enum CommandId;

// The commands that need an open record.
const CommandId RecordCommands[] = {Delete,        Save,       Rename,        Undo,
                                    AddLine,       DeleteLine, SelectPicture, PastePicture,
                                    RemovePicture, PrintRecord};

// A plain search through the short list above; commands not in it, such as Add or Help, work
// without an open record.
bool needsRecord(CommandId id)
{
    return std::find(std::begin(RecordCommands), std::end(RecordCommands), id) !=
           std::end(RecordCommands);
}

// Works on three records with one line each. The tests open the middle one, r2, so that there is a
// record to go to on both sides.
class CommandBindingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The records are added before the first call of w(), so the list has them when the window
        // comes up.
        for (const char* name : {"r1", "r2", "r3"})
            folder.addRecord(QString::fromLatin1(name), {QStringLiteral("a=1")});
        w().show();
        // Mouse clicks need a window that is really on the screen. A fatal failure in SetUp() also
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    }
    TForm1& w() { return folder.window(); }
    // The command table gives the name of the menu item, and the item's action is looked up by
    // that name in the window.
    QAction* action(CommandId id) { return actionOf(w(), Commands::of(id).item); }
    void openR2()
    {
        // Rows count from 0, so row 1 is r2. The handler of the double click is called directly
        // and does not depend on any action.
        list()->selectRow(1);
        w().ListDblClick();
        ASSERT_EQ(w().state().CurrentRecordName, QStringLiteral("r2"));
    }
    RecordList* list() { return w().findChild<RecordList*>("List"); }
    QMenu* popup(const char* name) { return w().findChild<QMenu*>(name); }

    // Declared before the folder, so the script outlives the program that uses the prompts.
    ScriptedPromptsScope prompts;
    ProgramFolder folder;
};

// The controls of each command, and how each is used.
struct Control {
    const char* name;
    CommandId command;
    // Decides how the control is used: a button gets a real mouse click, while a pop-up item is
    // triggered directly, since its menu is not open.
    enum { Button, PopupItem } kind;
    const char* menu = nullptr; // of a pop-up item
};
// A command may have several rows; AddLine, DeleteLine and Save each have a button and a pop-up
// item. Every row is tried once without a record and once with one.
const Control Controls[] = {
    {"SpeedButton4", Add, Control::Button},
    {"SpeedButton6", Delete, Control::Button},
    {"SpeedButton14", FindNext, Control::Button},
    {"SpeedButton13", Search, Control::Button},
    {"SpeedButton11", PrintRecord, Control::Button},
    {"SpeedButton3", Save, Control::Button},
    {"SpeedButton12", Undo, Control::Button},
    {"SpeedButton1", AddLine, Control::Button},
    {"SpeedButton2", DeleteLine, Control::Button},
    {"SpeedButton10", Help, Control::Button},
    {"SpeedButton5", Exit, Control::Button},
    {"SpeedButton8", Previous, Control::Button},
    {"SpeedButton9", Next, Control::Button},
    {"Add2", AddLine, Control::PopupItem, "PopupMenu1"},
    {"Delete2", DeleteLine, Control::PopupItem, "PopupMenu1"},
    {"Save2", Save, Control::PopupItem, "PopupMenu1"},
    {"Pidatobrzek1", SelectPicture, Control::PopupItem, "PopupMenu3"},
    {"Odstranitobrzek1", RemovePicture, Control::PopupItem, "PopupMenu3"},
    {"Nastzeschrnky1", PastePicture, Control::PopupItem, "PopupMenu3"},
};

TEST_F(CommandBindingsTest, EveryControlRunsItsCommandAndIsOffWithItWithoutARecord)
{
    // The window's handlers are taken off: here only the way to the command counts.
    for (const Command& command : Commands::all())
        QObject::disconnect(action(command.id), &QAction::triggered, &w(), nullptr);
    w().findChild<QToolButton*>("SpeedButton12")->show(); // undo shows in the icon-only bar
    // The order matters: the test opens a record in the second pass and never closes it, so the
    // pass without a record has to come first.
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "a record open" : "no record open");
        if (open)
            openR2();
        // The menu bar's items are the commands' actions themselves (MainWindowTest).
        for (const Command& command : Commands::all()) {
            QAction* a = action(command.id);
            ASSERT_TRUE(a) << command.item;
            EXPECT_EQ(a->isEnabled(), open || !needsRecord(command.id)) << command.item;
        }
        for (const Control& c : Controls) {
            SCOPED_TRACE(c.name);
            // Made anew for each control, so the count starts at 0 and a second control of the
            // same command is not credited with the first one's signal. Only the connections to
            // the window were cut, so the spy still hears the action.
            QSignalSpy ran(action(c.command), &QAction::triggered);
            const bool enabled = open || !needsRecord(c.command);
            if (c.kind == Control::Button) {
                auto* button = w().findChild<QToolButton*>(c.name);
                ASSERT_TRUE(button);
                EXPECT_EQ(button->isEnabled(), enabled);
                // A disabled button ignores the click, so the expected count is 0 then. The
                // control is used in both passes to prove exactly that.
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            } else {
                QAction* item = popup(c.menu)->findChild<QAction*>(c.name);
                ASSERT_TRUE(item);
                EXPECT_EQ(item->isEnabled(), enabled);
                item->trigger();
            }
            EXPECT_EQ(ran.count(), enabled ? 1 : 0);
        }
        // Besides the single commands, this whole menu and this whole panel are on only while a
        // record is open.
        EXPECT_EQ(w().findChild<QMenu*>("Edit1")->isEnabled(), open);
        EXPECT_EQ(w().findChild<QWidget*>("Panel3")->isEnabled(), open);
    }
    // The quick search's Enter and a click on the picture.
    QSignalSpy findNext(action(FindNext), &QAction::triggered);
    // Still in the state of the last pass, with r2 open; the click on the picture below needs
    // that, because SelectPicture is a record command.
    QTest::keyClick(w().quickSearch(), Qt::Key_Return);
    EXPECT_EQ(findNext.count(), 1);
    QSignalSpy choosePicture(action(SelectPicture), &QAction::triggered);
    QWidget* picture = w().findChild<QWidget*>("Image1");
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    EXPECT_EQ(choosePicture.count(), 1);
}

TEST_F(CommandBindingsTest, EveryCommandRunsItsHandler)
{
    openR2();
    EndProgramCatcher end;
    const std::function<void(const QUrl&)> browser = openWebPage();
    QStringList pages;
    // Notes the addresses and opens no browser. The function refers to the local list, so the old
    // one has to be put back before the test ends.
    openWebPage() = [&](const QUrl& url) { pages << url.toString(); };
    int pictureAsked = 0;
    // The empty name stands for a file choice that was cancelled; only the question itself is
    // counted.
    w().choosePictureFile = [&] {
        ++pictureAsked;
        return QString();
    };
    // A dialog that a command opens is noted and closed.
    QStringList dialogs;
    // Triggering a command with a modal dialog blocks until the dialog is closed. This timer keeps
    // firing inside the dialog's event loop, every 20 ms, and ends the wait.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogs << modal->objectName();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
    });
    closer.start(20);
    // Gives PastePicture something to paste; the later row expects a working file made from it.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QApplication::clipboard()->setImage(picture);
    QAbstractItemModel* table = w().findChild<QTableView*>("ListB")->model();
    const auto rows = [&] { return table->rowCount(); };

    struct Row {
        CommandId command;
        // Asked after the command was triggered, so it sees the counts and lists as they are then.
        std::function<bool()> done; // what the handler did
    };
    const int linesBefore = rows();
    // The rows build on each other and cannot be reordered freely. With n lines at the start,
    // AddLine gives n + 1, Save keeps that, DeleteLine goes back to n and Undo returns to the
    // saved n + 1. The moves go from r2 to r3, r2, r1 and r3. GoTo and Rename are the first and
    // second input, and Exit comes last.
    const Row commands[] = {
        {Add, [&] { return dialogs.contains("AddForm"); }},
        {Search, [&] { return dialogs.contains("FindForm"); }},
        {Settings, [&] { return dialogs.contains("SetForm"); }},
        {About, [&] { return dialogs.contains("AboutForm"); }},
        {PrintSettings, [&] { return dialogs.contains("PrintSetDlg"); }},
        {PrintList, [&] { return folder.forms().PrintForm->isVisible(); }},
        {Help, [&] { return pages.size() == 1 && pages.last().contains("help"); }},
        {HomePage, [&] { return pages.size() == 2; }},
        {CheckUpdates, [&] { return !prompts->shown.isEmpty(); }},
        {SelectPicture, [&] { return pictureAsked == 1; }},
        {FindNext, [&] { return dialogs.count("FindForm") == 2; }}, // no quick text yet
        {PrintRecord,
         [&] {
             // Either result shows that the handler ran: with a printer the print window opens,
             // without one the message appears.
             return folder.forms().PrintForm->isVisible() ||
                    prompts->shown.contains(QStringLiteral("Nenalezena žádná tiskárna."));
         }},
        {AddLine, [&] { return rows() == linesBefore + 1 && w().state().RecordModified; }},
        {Save, [&] { return !w().state().RecordModified; }},
        {DeleteLine, [&] { return rows() == linesBefore; }},
        {Undo, [&] { return rows() == linesBefore + 1 && !w().state().RecordModified; }},
        {PastePicture, [&] { return QFileInfo::exists(w().pictureWorkingFile()); }},
        {RemovePicture, [&] { return !QFileInfo::exists(w().pictureWorkingFile()); }},
        {Next, [&] { return w().state().CurrentRecordName == "r3"; }},
        {Previous, [&] { return w().state().CurrentRecordName == "r2"; }},
        {First, [&] { return w().state().CurrentRecordName == "r1"; }},
        {Last, [&] { return w().state().CurrentRecordName == "r3"; }},
        {GoTo, [&] { return prompts->inputs.size() == 1; }},
        {Rename, [&] { return prompts->inputs.size() == 2; }},
        {Delete, [&] { return dialogs.contains("DelForm"); }},
        {Exit, [&] { return end.calls == 1; }},
    };
    // Compares the number of rows with the number of commands, so a new command without a row here
    // fails the test.
    ASSERT_EQ(std::size(commands), std::size_t(CommandCount));
    for (const Row& r : commands) {
        SCOPED_TRACE(Commands::of(r.command).item);
        action(r.command)->trigger();
        // Handles events while it waits, up to 5 seconds, and goes on as soon as the condition
        // holds.
        EXPECT_TRUE(QTest::qWaitFor(r.done, 5000)); // a dialog waits for the closer's turn
        // PrintList and PrintRecord are both recognised by this window being visible, so it is
        // hidden after each command; otherwise the second would pass on the first one's window.
        folder.forms().PrintForm->hide();
    }
    // The replacement is shared by the process and refers to variables that end with this test.
    openWebPage() = browser;
}

} // namespace
