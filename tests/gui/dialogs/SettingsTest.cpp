// The settings files, the settings dialog and the shortcut schemes, through the real windows.
#include "VelmoraForms.h"
#include "dialogs/ColorBox.h"
#include "dialogs/DelForm.h"
#include "dialogs/FindForm.h"
#include "dialogs/SetForm.h"
#include "mainwindow/ControlBar.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ValueListEditor.h"
#include "printer/PrinterSetup.h"
#include "record/SafeFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Builds the exact bytes expected in a settings file: each line is encoded by cp1250() and ended
// with CR LF, the last one too. The list {"a", "b"} gives "a\r\nb\r\n", so a comparison also
// checks the encoding and the final line break.
QByteArray crlf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += cp1250(line) + "\r\n";
    return bytes;
}

// Each test starts with scripted prompts and a program folder of its own. Settings are written
// into the folder before the test first asks for the window, since the window takes them in while
// it starts; folder->start() then repeats the start over the same files.
class SettingsTest : public testing::Test {
public: // the cases of the table tests use these too
    TForm1& w() { return folder->window(); }
    TSetForm& setForm() { return *folder->forms().SetForm; }
    // Looks a child up by object name and class together; with the default QWidget any kind of
    // widget matches. A missing name fails the test with that name in the message, and the result
    // is then null.
    template <typename T = QWidget> T* in(QWidget& parent, const char* name)
    {
        T* found = parent.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QCheckBox* box(const char* name) { return in<QCheckBox>(setForm(), name); }
    QLineEdit* edit(const char* name) { return in<QLineEdit>(setForm(), name); }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Shows the settings dialog as the menu does, but without waiting in its own event loop.
    void showSettings()
    {
        setForm().show();
        QApplication::processEvents();
    }
    // The main window has a SpeedButton4 of its own, so the search has to begin at the settings
    // dialog.
    void apply() { click(in(setForm(), "SpeedButton4")); }
    // The window's frame stands in the middle of the desktop.
    void expectCentred()
    {
        // The available geometry leaves out task bars and panels, and the frame geometry takes in
        // the title bar and borders, so both centres are those the user sees.
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(w().frameGeometry().center(), desktop.center());
    }
    void showWindow()
    {
        // The keyboard tests depend on the focus, and QApplication::focusWidget() is null until a
        // window of the program is active. That is why showing the window is not enough and the
        // activation is waited for.
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    }
    QWidget* focused()
    {
        // Focus changes may still be queued after setFocus() or after a window was activated, so
        // they are delivered before the focus is read.
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused() ? focused() : &w(), k, modifiers);
        QApplication::processEvents();
    }
    // Types one key event per character, Czech letters included.
    void type(QWidget* into, const QString& text)
    {
        // The line edit inserts the text carried by the event, so the key code can stay unknown.
        // That lets letters such as "ř" go in without a keyboard layout that has them.
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, into, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    // The text is in Qt's portable form, such as "Ctrl+PgDown", and does not depend on the
    // language of the system. An item without a shortcut gives an empty string. The cast is there
    // because w() is not const.
    QString shortcut(const char* item) const
    {
        return actionOf(const_cast<SettingsTest*>(this)->w(), item)->shortcut().toString();
    }
    QStringList titles() { return {w().columnTitle(0), w().columnTitle(1)}; }
    ValueListEditor* table() { return in<ValueListEditor>(w(), "ListB"); }
    QWidget* band(const char* name) { return in(w(), name); }
    QString openRecord() { return w().state().RecordLoaded ? w().windowTitle() : QString(); }

    // Declared before the folder so that it is in place while the folder is made and is destroyed
    // only after it; a prompt raised at either end still meets the script.
    ScriptedPromptsScope prompts;
    std::unique_ptr<ProgramFolder> folder = std::make_unique<ProgramFolder>();
};

// No settings file is written first, so the values come from the program itself. They are checked
// in the window, then in the dialog, and last in the files that an unchanged apply writes.
TEST_F(SettingsTest, AFirstRunHasTheDesignedDefaultsAndApplyingThemUnchangedWritesThem)
{
    showWindow();
    EXPECT_EQ(w().palette().color(QPalette::Window), QColor(249, 249, 249));
    EXPECT_EQ(titles(), (QStringList{"Předmět", "Hodnota"}));
    EXPECT_EQ(table()->columnWidth(0), 167);
    EXPECT_EQ(table()->columnWidth(1), 387);
    EXPECT_EQ(shortcut("Add1"), "Ctrl+N");
    EXPECT_EQ(shortcut("next1"), "Ctrl+PgDown");
    EXPECT_TRUE(w().settings().TabInTable);
    EXPECT_TRUE(table()->tabKeyNavigation());
    EXPECT_TRUE(w().settings().AutoSave);
    EXPECT_TRUE(w().toolBarHasCaptions());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The distance is the horizontal and the vertical offset added together, so a centre 2 pixels
    // off in both directions still passes.
    EXPECT_LE((w().frameGeometry().center() - screen.center()).manhattanLength(), 4);

    showSettings();
    EXPECT_TRUE(box("CheckBox1")->isChecked());
    EXPECT_TRUE(box("CheckBox2")->isChecked());
    EXPECT_TRUE(box("CheckBox3")->isChecked());
    EXPECT_TRUE(box("CheckBox5")->isChecked());
    EXPECT_FALSE(box("KeyboardShortcutCheckBox")->isChecked());
    // The same grey as the window's palette above, as one number: 249 * 65536 + 249 * 256 + 249 =
    // 16382457.
    EXPECT_EQ(in<ColorBox>(setForm(), "ColorBox1")->selected(), 16382457);
    apply();
    EXPECT_FALSE(setForm().isVisible());
    // The order of the lines is part of the format: the two titles joined by ';', the colour,
    // AutoSave, Tab in the table, the navigation keys, the tool bar captions and the classic
    // scheme.
    EXPECT_EQ(folder->setting("config.ini"),
              crlf({"Předmět;Hodnota", "16382457", "1", "1", "1", "1", "0"}));
    const QList<QByteArray> font = folder->setting("font.ini").split('\n');
    // Four lines make five parts, because the line break after the last one leaves an empty part
    // at the end. Splitting at '\n' also leaves the '\r' on each line, which the comparisons below
    // include.
    ASSERT_EQ(font.size(), 5);
    EXPECT_EQ(font[0], "10\r");
    EXPECT_EQ(font[2], "-16777208\r"); // the system's window-text colour
    // One letter for each style, bold first, then italic, underline and strike-out between them;
    // here none is set.
    EXPECT_EQ(font[3], "FFFF\r");
}

TEST_F(SettingsTest, ARestartComesBackAsTheUserLeftIt)
{
    // Ending the program is counted here instead of ending the test process, so the test can go on
    // to start the program again.
    EndProgramCatcher end;
    showWindow();
    showSettings();
    // The typed text is added to what the field holds, so the designed titles have to go first.
    for (const char* name : {"NadpisEdit1", "NadpisEdit2"})
        edit(name)->clear();
    // The spaces at both ends, and the double space in the other title, must come back unchanged
    // after the restart; trimming anywhere on the way would show.
    type(edit("NadpisEdit1"), QStringLiteral(" Můj předmět "));
    type(edit("NadpisEdit2"), QStringLiteral("Hodnota  č. 2"));
    auto* colours = in<ColorBox>(setForm(), "ColorBox1");
    colours->setCurrentIndex(colours->findText(QStringLiteral("Azurová")));
    click(box("CheckBox5"));
    // The font dialog, driven as a user would: a face, bold, 14 points and a colour.
    QTimer::singleShot(0, [] {
        // The click on SpeedButton2 below does not return until the font dialog is closed. This
        // function is therefore queued before the click and runs inside the dialog's own event
        // loop, where the dialog is the active modal widget.
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog && dialog->objectName() == "FontDlg1");
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSize(14);
        chosen.setBold(true);
        chosen.setUnderline(true);
        dialog->findChild<QFontDialog*>()->setCurrentFont(chosen);
        auto* colour = dialog->findChild<ColorBox*>("FontColor");
        colour->setCurrentIndex(colour->findText(QStringLiteral("Modrá")));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    click(in(setForm(), "SpeedButton2"));
    EXPECT_EQ(w().windowFont().family(), QStringLiteral("MS Sans Serif")); // not yet applied
    apply();
    EXPECT_EQ(titles(), (QStringList{" Můj předmět ", "Hodnota  č. 2"}));
    EXPECT_EQ(w().windowFont().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_FALSE(w().toolBarHasCaptions()); // at once
    EXPECT_EQ(in<QToolButton>(w(), "SpeedButton4")->text(), QString());

    // The column width, the place of a band and the window's position are not part of the dialog.
    // They are changed in the window itself and saved when the program ends, so they have to be
    // set before SpeedButton5Click().
    table()->horizontalHeader()->resizeSection(0, 211);
    auto* bar = in<ControlBar>(w(), "CBar");
    bar->moveBand(band("Panel1"), 700);
    w().move(40, 30);
    w().SpeedButton5Click();
    ASSERT_EQ(end.calls, 1);

    // From here on the windows are those of the second start. Widgets are looked up again, and
    // pointers taken before, such as bar and colours, are no longer used.
    folder->start();
    EXPECT_EQ(titles(), (QStringList{" Můj předmět ", "Hodnota  č. 2"}));
    // The colour picked by its name in the list, as red, green and blue; the other dialogs take it
    // over from the settings as well.
    EXPECT_EQ(w().palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(setForm().palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(folder->forms().FindForm->palette().color(QPalette::Window), QColor(0, 255, 255));
    const QFont font = w().windowFont();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_TRUE(font.bold() && font.underline() && !font.italic() && !font.strikeOut());
    EXPECT_EQ(table()->font(), font);
    EXPECT_EQ(in<QPlainTextEdit>(w(), "Memo1")->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(in<QLineEdit>(w(), "Edit2")->font(), font);
    // The rows grow with the chosen font: its height plus 6 pixels, so 14 points do not get cut
    // off in rows made for the smaller default.
    EXPECT_EQ(table()->verticalHeader()->defaultSectionSize(), table()->fontMetrics().height() + 6);
    EXPECT_EQ(table()->columnWidth(0), 211);
    EXPECT_FALSE(w().toolBarHasCaptions());
    // The width of this band without captions; with them it would have to be wider than the grip
    // and 75 pixels.
    EXPECT_EQ(band("Panel2")->width(), ControlBar::GripWidth + 75);
    EXPECT_EQ(band("Panel1")->x(), 700);
    // Panel1 was dragged to 700 before the restart, so the other bands have to fit in the row
    // around it.
    expectBandsInRow(*w().findChild<ControlBar*>("CBar"));
    EXPECT_EQ(w().pos(), QPoint(40, 30));
    EXPECT_FALSE(w().isMaximized());

    // Captions ticked again: the icon-only tool bar stays until the next start.
    showSettings();
    EXPECT_FALSE(box("CheckBox5")->isChecked());
    click(box("CheckBox5"));
    apply();
    EXPECT_FALSE(w().toolBarHasCaptions());
    w().SpeedButton5Click();
    folder->start();
    EXPECT_TRUE(w().toolBarHasCaptions());
    EXPECT_EQ(in<QToolButton>(w(), "SpeedButton4")->text(), QStringLiteral("Nový"));
}

// What each file may hold, and what the window shows after starting over it.
TEST_F(SettingsTest, TheReadingFollowsEachLineAsDesigned)
{
    // One start of the program: the files to write, each as a name and its lines, and the check to
    // run on the window that comes up over them. The text in what names the case when a check
    // fails.
    struct Case {
        const char* what;
        QVector<QPair<QString, QStringList>> files;
        std::function<void(SettingsTest&)> check;
    };
    const Case cases[] = {
        {"config.ini without line 7 selects the classic scheme",
         {{"config.ini", {"a;b", "255", "1", "1", "1", "1"}}},
         [](SettingsTest& t) {
             EXPECT_EQ(t.shortcut("Add1"), "F7");
             EXPECT_EQ(t.shortcut("next1"), "PgDown");
             // The lowest byte of the colour number is red, so 255 is pure red and not blue.
             EXPECT_EQ(t.w().palette().color(QPalette::Window), QColor(255, 0, 0));
         }},
        {"a title line without ';' and flags that are neither 1 nor 0",
         {{"config.ini", {"Jen první", "-16777201", "ano", "", "x", "y", "z"}}},
         [](SettingsTest& t) {
             // Without a ';' the whole line is the first title and the second one is empty.
             EXPECT_EQ(t.titles(), (QStringList{"Jen první", ""}));
             EXPECT_FALSE(t.w().settings().AutoSave);
             EXPECT_FALSE(t.w().settings().TabInTable);
             EXPECT_FALSE(t.table()->tabKeyNavigation());
             EXPECT_TRUE(t.w().settings().NavigationKeys);
             EXPECT_TRUE(t.w().toolBarHasCaptions());
             EXPECT_EQ(t.shortcut("Add1"), "F7");
             // A system colour: the button face of the palette.
             EXPECT_EQ(t.w().palette().color(QPalette::Window),
                       QGuiApplication::palette().color(QPalette::Button));
         }},
        {"config.ini ending before line 2 gives black and switches lines 5-7 on",
         {{"config.ini", {"a;b;c"}}},
         [](SettingsTest& t) {
             // Only the first two parts of the title line are used; the "c" is dropped.
             EXPECT_EQ(t.titles(), (QStringList{"a", "b"}));
             EXPECT_EQ(t.w().palette().color(QPalette::Window), QColor(0, 0, 0));
             EXPECT_EQ(t.shortcut("Add1"), "F7");
         }},
        {"navigation keys off in the standard scheme",
         {{"config.ini", {"a;b", "0", "1", "1", "0", "0", "0"}}},
         [](SettingsTest& t) {
             for (const char* item : {"first1", "last1", "next1", "prev1"})
                 EXPECT_EQ(t.shortcut(item), "") << item;
             EXPECT_EQ(t.shortcut("Add1"), "Ctrl+N");
             EXPECT_FALSE(t.w().toolBarHasCaptions());
         }},
        {"colw.ini with one line, and with lines beyond the table's columns",
         {{"colw.ini", {"90"}}},
         [](SettingsTest& t) {
             // A line that is there sets its column, and a column without a line keeps its
             // designed width, here 387.
             EXPECT_EQ(t.table()->columnWidth(0), 90);
             EXPECT_EQ(t.table()->columnWidth(1), 387);
         }},
        {"colw.ini with four lines",
         {{"colw.ini", {"90", "91", "92", "x"}}},
         [](SettingsTest& t) {
             EXPECT_EQ(t.table()->columnWidth(0), 90);
             EXPECT_EQ(t.table()->columnWidth(1), 91);
             EXPECT_TRUE(t.prompts->errors.isEmpty());
         }},
        {"cbar.ini in any order keeps the bands in one row by their left edge",
         {{"cbar.ini", {"500", "0", "100", "100", "300", "20"}}},
         [](SettingsTest& t) {
             QVector<QWidget*> bands = t.in<ControlBar>(t.w(), "CBar")->bands();
             QStringList order;
             // The first free pixel to the right of the bands passed so far; a band that starts
             // before it would overlap its neighbour.
             int free = 0;
             for (QWidget* band : bands) {
                 order << band->objectName();
                 EXPECT_GE(band->x(), free) << band->objectName().toStdString();
                 // QRect::right() is the last column inside the rectangle, so the next free one is
                 // one further.
                 free = band->geometry().right() + 1;
             }
             // Sorted, the edges are 0, 20, 100, 100, 300 and 500. Panel1 and Panel5 both ask for
             // 100, so one has to move right to make room, and Panel1 stays in front.
             EXPECT_EQ(order,
                       (QStringList{"Panel3", "Panel4", "Panel1", "Panel5", "Panel6", "Panel2"}));
             EXPECT_EQ(t.band("Panel3")->x(), 0);
             // Panel2 gets its 500 unless the bands pushed along before it already reach further;
             // then it follows directly after Panel6.
             EXPECT_EQ(t.band("Panel2")->x(), qMax(500, t.band("Panel6")->geometry().right() + 1));
         }},
        {"winpos.ini with line 3 '1' opens maximised",
         {{"winpos.ini", {"10", "20", "1"}}},
         [](SettingsTest& t) { EXPECT_TRUE(t.w().windowState() & Qt::WindowMaximized); }},
        {"winpos.ini with another line 3 opens at its place",
         {{"winpos.ini", {"10", "20", "ano"}}},
         [](SettingsTest& t) {
             EXPECT_FALSE(t.w().windowState() & Qt::WindowMaximized);
             EXPECT_EQ(t.w().pos(), QPoint(10, 20));
         }},
        {"winpos.ini far left of every screen centres the window",
         {{"winpos.ini", {"-100000", "20", "0"}}},
         [](SettingsTest& t) { t.expectCentred(); }},
        {"winpos.ini far right of every screen centres the window",
         {{"winpos.ini", {"50000", "50000", "0"}}},
         [](SettingsTest& t) { t.expectCentred(); }},
        {"winpos.ini with the title bar just above the screen centres the window",
         {{"winpos.ini", {"10", "-20", "0"}}},
         [](SettingsTest& t) { t.expectCentred(); }},
        {"winpos.ini near the 32-bit limit centres the window",
         {{"winpos.ini", {"5", "2147483620", "0"}}},
         [](SettingsTest& t) { t.expectCentred(); }},
        {"winpos.ini at the screen's top edge opens there",
         {{"winpos.ini", {"10", "0", "0"}}},
         [](SettingsTest& t) { EXPECT_EQ(t.w().pos(), QPoint(10, 0)); }},
        {"a style line 'TF' gives bold only",
         {{"font.ini", {"12", "DejaVu Sans", "255", "TF"}}},
         [](SettingsTest& t) {
             const QFont f = t.w().windowFont();
             // Letters that the line does not have count as not set, so "TF" leaves underline and
             // strike-out off.
             EXPECT_TRUE(f.bold() && !f.italic() && !f.underline() && !f.strikeOut());
             EXPECT_EQ(f.pointSize(), 12);
             EXPECT_EQ(t.in<RecordList>(t.w(), "List")->font(), f);
         }},
        {"a style line 'tTTT' gives all but bold",
         {{"font.ini", {"12", "DejaVu Sans", "255", "tTTT"}}},
         [](SettingsTest& t) {
             const QFont f = t.w().windowFont();
             // Only the capital T sets a style; the small t in first place leaves bold off.
             EXPECT_TRUE(!f.bold() && f.italic() && f.underline() && f.strikeOut());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a folder without the files of the case before. The prompts are not
        // renewed with it; they belong to the whole test.
        folder = std::make_unique<ProgramFolder>();
        for (const auto& [name, lines] : c.files)
            folder->writeSetting(name, lines);
        // The check is the first to ask for the window, so the files must all be written by now.
        c.check(*this);
    }
}

// Guards the start against a file of any size: the text is refused as a number, the message shows
// only its beginning, and the window opens all the same.
TEST_F(SettingsTest, AHugeSettingsFileIsBadDataReadOnlyAsFarAsAValidOneGoes)
{
    // 20 MB of digits on one line: far more than a settings file holds.
    writeWholeFile(folder->path() + "/colw.ini", QByteArray(20 << 20, '1'));
    showWindow();
    // Must stop the test when it fails, since the next line takes the first message out of the
    // list.
    ASSERT_EQ(prompts->errors.size(), 1);
    EXPECT_EQ(prompts->errors[0],
              QStringLiteral("colw.ini, řádek 1: '1111111111111111111111111111111111111111…' není "
                             "platné celé číslo."));
    EXPECT_TRUE(w().isVisible());
}

TEST_F(SettingsTest, AnUnreadableNumberIsReportedAndTheWindowIsStillFinished)
{
    folder->addRecord("r", {"a=1"});
    // The third line is "0" so that AutoSave differs from its default; only a file that was really
    // read can switch it off.
    folder->writeSetting("config.ini", {"a;b", "255", "0", "0", "1", "1", "1"});
    folder->writeSetting("cbar.ini", {"11", "563", "abc"});
    // This file would maximise the window if it were read, which makes it visible below that the
    // reading stopped at cbar.ini.
    folder->writeSetting("winpos.ini", {"10", "20", "1"});
    showWindow();
    ASSERT_EQ(prompts->errors.size(), 1);
    EXPECT_TRUE(prompts->errors[0].contains("cbar.ini")) << prompts->errors[0].toStdString();
    EXPECT_TRUE(prompts->errors[0].contains("'abc'"));
    EXPECT_FALSE(w().settings().AutoSave);                 // read before the error
    EXPECT_EQ(band("Panel3")->x(), 563);                   // read before the error
    EXPECT_FALSE(w().windowState() & Qt::WindowMaximized); // after the error: not read
    // The rest of the start-up ran: the window takes dropped files and shows the welcome screen.
    EXPECT_TRUE(w().acceptDrops());
    EXPECT_TRUE(in(w(), "Panel7")->isHidden());
    EXPECT_TRUE(in(w(), "DonateButton")->isVisible());
    // Opening the only record shows that the list is filled and usable although the settings were
    // read only in part.
    w().findChild<RecordList*>("List")->selectRow(0);
    w().ListDblClick();
    EXPECT_TRUE(w().state().RecordLoaded);
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenStopsTheWritingAndKeepsTheProgramOpen)
{
    // Counts the attempts to end the program; after a failed save there must be none.
    EndProgramCatcher end;
    showWindow();
    // A folder where the file should be: nothing can replace it.
    QDir(folder->path()).mkpath("config.ini/x");
    showSettings();
    click(box("CheckBox1")); // AutoSave off
    apply();
    ASSERT_EQ(prompts->errors.size(), 1);
    EXPECT_TRUE(prompts->errors[0].startsWith("Soubor config.ini nelze zapsat"))
        << prompts->errors[0].toStdString();
    EXPECT_TRUE(setForm().isVisible());   // stays open
    EXPECT_TRUE(w().settings().AutoSave); // the steps after the file did not run
    // The failed apply left the dialog open, so it is put away before the closing of the main
    // window is tried.
    setForm().hide();

    // Closing writes colw.ini, then cbar.ini, then winpos.ini. Blocking the middle one shows both
    // sides: the first file is there afterwards and the last is not.
    QDir(folder->path()).mkpath("cbar.ini/x");
    QFile(folder->temp() + "work.txt").open(QIODevice::WriteOnly);
    w().close();
    EXPECT_EQ(end.calls, 0);
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(prompts->errors.size(), 2);
    EXPECT_TRUE(QFile::exists(folder->path() + "/colw.ini"));
    EXPECT_FALSE(QFile::exists(folder->path() + "/winpos.ini")); // after the failed file
    EXPECT_TRUE(QFile::exists(folder->temp() + "work.txt"));     // the working folder stays
    // A failed replacement must leave no file of the writer's own beside the settings. Names with
    // a leading dot are listed only with QDir::Hidden.
    EXPECT_TRUE(
        QDir(folder->path()).entryList({".velmora-*"}, QDir::Hidden | QDir::Files).isEmpty());
}

TEST_F(SettingsTest, TheDialogOnlyTicksAndAppliesOnlyOnUse)
{
    // AutoSave is off and the navigation keys are on, so each of the two boxes can be changed away
    // from the stored value.
    folder->writeSetting("config.ini", {"a;b", "16382457", "0", "1", "1", "1", "0"});
    showWindow();
    showSettings();
    EXPECT_FALSE(box("CheckBox1")->isChecked());
    // Unticking the navigation keys tells about the restart, on every release of the mouse.
    click(box("CheckBox3"));
    QApplication::processEvents();
    EXPECT_EQ(prompts->shown,
              QStringList{"Pro použití této změny musíte restartovat Dravenot Velmora"});
    box("CheckBox3")->setFocus();
    // The two presses tick the box and untick it again, so it ends as the mouse left it and only
    // the number of messages is tested.
    QTest::keyClick(box("CheckBox3"), Qt::Key_Space); // by the keyboard: no message
    QTest::keyClick(box("CheckBox3"), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(prompts->shown.size(), 1);
    EXPECT_FALSE(box("CheckBox3")->isChecked());
    // AutoSave ticked and cancelled: nothing applied, the box stays ticked.
    click(box("CheckBox1"));
    click(in(setForm(), "SpeedButton3"));
    EXPECT_FALSE(setForm().isVisible());
    EXPECT_FALSE(w().settings().AutoSave);
    showSettings();
    // The two boxes differ when the dialog is shown again: this one keeps the tick that was
    // cancelled, while the next is set anew from the keys in force.
    EXPECT_TRUE(box("CheckBox1")->isChecked());
    EXPECT_TRUE(box("CheckBox3")->isChecked()); // the navigation keys are still in force
    click(box("CheckBox3"));
    click(box("KeyboardShortcutCheckBox"));
    apply();
    EXPECT_TRUE(w().settings().AutoSave);
    EXPECT_EQ(shortcut("Add1"), "F7");      // at once
    EXPECT_EQ(shortcut("next1"), "PgDown"); // until the next start
    // The fifth line of the file, counted from 0. value() gives an empty array when the line is
    // missing, so the test then fails here and does not read past the end.
    EXPECT_EQ(folder->setting("config.ini").split('\n').value(4), "0\r");
    showSettings();
    // The file already says "0", but the box follows the keys that work in this run, and those
    // change only with the next start.
    EXPECT_TRUE(box("CheckBox3")->isChecked());
    EXPECT_TRUE(box("KeyboardShortcutCheckBox")->isChecked());
    setForm().hide();
    folder->start();
    // The restart reads the "0" written above: the navigation item has no shortcut now, while the
    // classic scheme still gives Add1 its F7.
    EXPECT_EQ(shortcut("next1"), "");
    EXPECT_EQ(shortcut("Add1"), "F7");
}

TEST_F(SettingsTest, EnterAppliesEscClosesButNotOnTheClassicBox)
{
    showWindow();
    showSettings();
    // The tick made here is carried through the whole test and takes effect only with the Enter at
    // the end.
    click(box("KeyboardShortcutCheckBox"));
    box("KeyboardShortcutCheckBox")->setFocus();
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape})
        QTest::keyClick(box("KeyboardShortcutCheckBox"), k);
    EXPECT_TRUE(setForm().isVisible());
    // Nothing has been applied so far, so there is no content in config.ini; the same holds after
    // the Esc below.
    EXPECT_TRUE(folder->setting("config.ini").isEmpty());

    edit("NadpisEdit1")->setFocus();
    QTest::keyClick(edit("NadpisEdit1"), Qt::Key_Escape);
    EXPECT_FALSE(setForm().isVisible());
    EXPECT_TRUE(folder->setting("config.ini").isEmpty());

    showSettings();
    edit("NadpisEdit2")->setFocus();
    edit("NadpisEdit2")->setText(QStringLiteral("Údaj"));
    QTest::keyClick(edit("NadpisEdit2"), Qt::Key_Return);
    EXPECT_FALSE(setForm().isVisible());
    EXPECT_EQ(titles(), (QStringList{"Předmět", "Údaj"}));
    // Closing with Esc did not take back the tick set at the start, so this Enter applies the
    // classic scheme together with the new title.
    EXPECT_EQ(shortcut("Add1"), "F7");
}

TEST_F(SettingsTest, TheFontDialogClosesOnEscAndASizeChangeKeepsTheFace)
{
    showWindow();
    const QFont before = w().windowFont();
    // The second half depends on this name: it has to reach font.ini unchanged even if the system
    // shows the face with another font.
    ASSERT_EQ(before.family(), QStringLiteral("MS Sans Serif"));
    showSettings();
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog && dialog->objectName() == "FontDlg1");
        // Typed where the face is chosen.
        QTest::keyClick(dialog->findChild<QFontDialog*>()->findChild<QLineEdit*>(), Qt::Key_Escape);
        // Checked inside the dialog's event loop, because the click that opened it returns only
        // when it is closed.
        EXPECT_FALSE(dialog->isVisible());
        if (dialog->isVisible()) // let the test go on
            static_cast<QDialog*>(dialog)->reject();
    });
    click(in(setForm(), "SpeedButton2"));
    // Esc leaves the font held by the settings dialog as it was.
    EXPECT_EQ(setForm().chosenFont(), before);

    // Only the size changed, as the dialog shows the face: the face keeps its name.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        auto* fonts = dialog->findChild<QFontDialog*>();
        // Taken from the dialog and not built anew, so the face is whatever the dialog shows and
        // the size is the only difference.
        QFont bigger = fonts->currentFont();
        bigger.setPointSize(14);
        fonts->setCurrentFont(bigger);
        QTest::keyClick(fonts->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    click(in(setForm(), "SpeedButton2"));
    apply();
    const QList<QByteArray> font = folder->setting("font.ini").split('\n');
    ASSERT_GE(font.size(), 2);
    EXPECT_EQ(font[0], "14\r");
    EXPECT_EQ(font[1], "MS Sans Serif\r");
}

TEST_F(SettingsTest, ACancelledFontChangesNothingAndWithoutAPrinterThePdfPaperIsSetUp)
{
    showWindow();
    const QFont before = w().windowFont();
    showSettings();
    QTimer::singleShot(0, [] {
        // Runs in the event loop of the font dialog, which the click below opens and waits for.
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        QFont other(QStringLiteral("DejaVu Serif"));
        other.setPointSize(20);
        dialog->findChild<QFontDialog*>()->setCurrentFont(other);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    click(in(setForm(), "SpeedButton2"));
    // OK in the font dialog only hands the font to the settings dialog. The window gets it with
    // apply(), which this test never calls, so cancelling leaves the window and font.ini alone.
    EXPECT_EQ(setForm().chosenFont().pointSize(), 20);
    click(in(setForm(), "SpeedButton3")); // Zrušit
    EXPECT_EQ(w().windowFont(), before);
    EXPECT_FALSE(QFile::exists(folder->path() + "/font.ini"));

    // Without a printer of the system, the set-up is the PDF printer's paper: A4 portrait.
    auto previous = printerNames();
    // The list of printers comes from a function that can be replaced. An empty list stands for a
    // system without printers, whatever the machine running the test has.
    printerNames() = [] { return QStringList(); };
    showSettings();
    QString shown;
    // The name is stored in a local variable by reference; that holds because the click below
    // returns only after this function has closed the dialog.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        shown = dialog->objectName();
        static_cast<QDialog*>(dialog)->reject();
    });
    click(in(setForm(), "SpeedButton5"));
    // The function is shared by the whole process, so it is put back before the checks and later
    // tests see the real printers again.
    printerNames() = previous;
    EXPECT_EQ(shown, QStringLiteral("PrintSetDlg"));
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_EQ(w().printer().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(w().printer().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(w().printer().pageLayout().orientation(), QPageLayout::Portrait);
}

// The same keys do different things in the two schemes, whatever control has the focus.
TEST_F(SettingsTest, TheSchemesGiveTheKeysTheirCommands)
{
    // One key press: the scheme and the navigation keys go into config.ini, focus names the
    // control that has the focus, and expected is the one effect the key may have.
    struct Case {
        bool classic;
        bool navigationKeys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focus;
        const char* expected; // "next", "line removed", "delete asked", "search", "end", "none"
    };
    // Rows with the same key show the difference. Ctrl+D removes a line in the classic scheme but
    // asks to delete the record in the standard one, where removing a line takes Ctrl+Shift+D. F10
    // ends the program only in the classic scheme.
    const Case cases[] = {
        {true, true, Qt::Key_PageDown, Qt::NoModifier, "ListB", "next"},
        {true, true, Qt::Key_PageDown, Qt::NoModifier, "Memo1", "next"},
        {true, true, Qt::Key_End, Qt::NoModifier, "List", "last"},
        {false, true, Qt::Key_PageDown, Qt::ControlModifier, "Memo1", "next"},
        {false, false, Qt::Key_PageDown, Qt::ControlModifier, "Memo1", "none"},
        {true, true, Qt::Key_D, Qt::ControlModifier, "ListB", "line removed"},
        {false, true, Qt::Key_D, Qt::ControlModifier, "ListB", "delete asked"},
        {false, true, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, "Memo1", "line removed"},
        {false, true, Qt::Key_F, Qt::ControlModifier, "Memo1", "search"},
        {true, true, Qt::Key_F, Qt::ControlModifier, "Memo1", "none"},
        {true, true, Qt::Key_F10, Qt::NoModifier, "Memo1", "end"},
        {false, true, Qt::Key_F10, Qt::NoModifier, "Memo1", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.classic ? "classic " : "standard ") << c.expected << " "
                     << QKeySequence(c.key | c.modifiers).toString().toStdString() << " in "
                     << c.focus);
        folder = std::make_unique<ProgramFolder>();
        // Three records keep "next" and "last" apart: from a, the next is b and the last is c. The
        // two lines in a leave one to count after a removal.
        folder->addRecord("a", {"x=1", "y=2"});
        folder->addRecord("b", {"z=3"});
        folder->addRecord("c");
        folder->writeSetting("config.ini",
                             {"Předmět;Hodnota", "16382457", "0", "1", c.navigationKeys ? "1" : "0",
                              "1", c.classic ? "1" : "0"});
        EndProgramCatcher end;
        showWindow();
        w().findChild<RecordList*>("List")->selectRow(0);
        w().ListDblClick();
        table()->setCurrentLine(2); // the first line is never removed
        in(w(), c.focus)->setFocus();
        // The key goes to the widget that really has the focus, as it would from a keyboard, so
        // the shortcut has to win over what that control does with the key itself.
        QWidget* target = focused();
        bool searchShown = false;
        bool deleteAsked = false;
        // A command that opens a dialog blocks the key press until the dialog is closed, so this
        // is queued first and runs in the dialog's loop. It notes which dialog it was and closes
        // it.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                searchShown = modal == folder->forms().FindForm.get();
                deleteAsked = modal == folder->forms().DelForm.get();
                modal->close();
            }
        });
        QTest::keyClick(target, c.key, c.modifiers);
        // When no dialog opened, the queued function runs here and finds no modal widget. It
        // refers to local variables of this pass, so it has to run before the pass ends.
        QApplication::processEvents();
        const QString expected = QString::fromLatin1(c.expected);
        const QString title = w().windowTitle();
        // Every effect is compared in both directions: the expected one must have happened and the
        // others must not. With "none" all of them have to be false.
        EXPECT_EQ(title.endsWith(") b"), expected == "next") << title.toStdString();
        EXPECT_EQ(title.endsWith(") c"), expected == "last") << title.toStdString();
        // One line left of two, with a still open. The title is needed because b has only one
        // line, so the count alone would also fit after "next".
        EXPECT_EQ(table()->lineModel()->rowCount() == 1 && title.endsWith(") a"),
                  expected == "line removed");
        EXPECT_EQ(deleteAsked, expected == "delete asked");
        EXPECT_EQ(searchShown, expected == "search");
        EXPECT_EQ(end.calls, expected == "end" ? 1 : 0);
    }
}

} // namespace
