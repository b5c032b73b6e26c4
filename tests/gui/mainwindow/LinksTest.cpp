// The web links, the About box, the update check and the Czech standard dialogs.
#include "VelmoraForms.h"
#include "dialogs/AboutForm.h"
#include "dialogs/FindForm.h"
#include "dialogs/PrintForm.h"
#include "dialogs/SetForm.h"
#include "mainwindow/TForm1.h"
#include "record/SafeFile.h"
#include "support/Fixtures.h"
#include "support/ScriptedPrompts.h"
#include "widgets/WebPages.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The fixture swaps the program's page opener for one that records addresses, so no test here
// starts a browser. Members are destroyed in reverse order: folder, which holds the window, goes
// before prompts and opened.
class LinksTest : public testing::Test {
protected:
    void SetUp() override
    {
        // openWebPage() hands back a replaceable function that outlives the test. The one set here
        // captures this, so TearDown must put the old one back before the fixture is gone.
        m_previous = openWebPage();
        openWebPage() = [this](const QUrl& url) { opened.append(url.toString()); };
        w().show();
    }
    void TearDown() override { openWebPage() = m_previous; }
    TForm1& w() { return folder.window(); }
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // The site's address without its trailing slashes, so that a path starting with "/" can be
    // appended with a single slash between them. Rows that expect the home page compare with the
    // unstripped address instead.
    QString site()
    {
        QString base = WebPages::siteAddress();
        while (base.endsWith('/'))
            base.chop(1);
        return base;
    }

    QStringList opened;
    ScriptedPromptsScope prompts;
    ProgramFolder folder;

    std::function<void(const QUrl&)> m_previous;
};

TEST_F(LinksTest, EachLinkOpensItsPage)
{
    struct Row {
        const char* what;
        std::function<void()> click;
        QString page;
    };
    VelmoraForms& forms = folder.forms();
    // The lambdas look their widgets up only when the loop below runs them.
    const Row rows[] = {
        {"Label5", [&] { click(w().findChild<QLabel*>("Label5")); }, WebPages::siteAddress()},
        {"Internetovstrnky1", [&] { actionOf(w(), "Internetovstrnky1")->trigger(); },
         WebPages::siteAddress()},
        {"help1", [&] { actionOf(w(), "help1")->trigger(); }, site() + "/dvelmora/help/index.html"},
        {"SpeedButton10", [&] { click(w().findChild<QToolButton*>("SpeedButton10")); },
         site() + "/dvelmora/help/index.html"},
        {"Label10", [&] { click(w().findChild<QLabel*>("Label10")); },
         site() + "/dvelmora/help/index.html"},
        {"DonateButton", [&] { click(w().findChild<QLabel*>("DonateButton")); },
         site() + "/donate.php"},
        {"About Label3", [&] { click(forms.AboutForm->findChild<QLabel*>("Label3")); },
         WebPages::siteAddress()},
        {"settings help", [&] { click(forms.SetForm->findChild<QLabel*>("Label4")); },
         site() + "/dvelmora/help/nastaveni.html"},
        {"search help", [&] { click(forms.FindForm->findChild<QLabel*>("Label4")); },
         site() + "/dvelmora/help/hledani.html"},
        {"printing help", [&] { click(forms.PrintForm->findChild<QLabel*>("Label4")); },
         site() + "/dvelmora/help/tisk.html"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Emptied for each row, so the comparison fails on a link that opens nothing as well as on
        // one that opens twice.
        opened.clear();
        r.click();
        EXPECT_EQ(opened, QStringList{r.page});
    }
    EXPECT_EQ(actionOf(w(), "help1")->shortcut(), QKeySequence(Qt::Key_F1));
}

// Without a browser the user is told the page's address, to open it by hand.
TEST_F(LinksTest, APageThatNoBrowserOpensIsToldWithItsAddress)
{
    openWebPage() = m_previous; // the program's own
    // Kept so the launcher can be put back. That happens before the first ASSERT, which may leave
    // the test early while the replacement still refers to the local list tried.
    const std::function<bool(const QUrl&)> launcher = launchBrowser();
    QStringList tried;
    launchBrowser() = [&](const QUrl& url) {
        tried.append(url.toString());
        // False stands for a browser that did not start, which leads to the message checked below.
        return false;
    };
    actionOf(w(), "help1")->trigger();
    launchBrowser() = launcher;
    ASSERT_EQ(tried.size(), 1);
    EXPECT_EQ(prompts->shown, QStringList{"Stránku nelze otevřít, protože se nepodařilo spustit "
                                          "webový prohlížeč. Otevřete ji ručně:\n" +
                                          tried[0]});
}

TEST_F(LinksTest, TheUpdateCheckStartsTheUpdaterOrNamesIt)
{
    // No updater lies in the program folder yet, so this first check ends in the message.
    actionOf(w(), "Zkontrolovataktualizace1")->trigger();
    EXPECT_EQ(prompts->shown,
              QStringList{"Aplikace \"dvupdt.exe\" nebyla nalezena. Zkontrolujte verzi na " +
                          WebPages::siteAddress()});

    const QString updater = folder.path() + "/dvupdt.exe";
    const QString seen = folder.path() + "/arguments.txt";
    writeWholeFile(updater,
                   "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/arguments.txt\"\n");
    // Adds the owner's execute permission to those the file already has; the script cannot be
    // started without it.
    QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
    // The shell creates the output file before printf fills it, so the wait below compares the
    // contents too, not just the file's existence.
    actionOf(w(), "Zkontrolovataktualizace1")->trigger();
    // QtTest's QTRY macros only return on failure; under gtest the wait is checked here.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFile::exists(seen) && readWholeFile(seen) == QByteArray("074|"); }, 10000));
    EXPECT_EQ(prompts->shown.size(), 1); // no further message; the program goes on
    EXPECT_TRUE(w().isVisible());
}

TEST_F(LinksTest, TheAboutBox)
{
    TAboutForm& about = *folder.forms().AboutForm;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("O Velmora"));
    EXPECT_EQ(about.size(), QSize(327, 319));
    EXPECT_EQ(about.findChild<QLabel*>("Label1")->text(), QStringLiteral("Dravenot Velmora  v0.8"));
    EXPECT_EQ(about.findChild<QTextEdit*>("Memo2")->document()->blockCount(), 15);
    EXPECT_EQ(about.findChild<QLabel*>("Label3")->text(), WebPages::siteAddress());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Queued before the action is triggered, because trigger() returns only once the box is
        // closed; the timer fires while the box is showing.
        QTimer::singleShot(0, [&] {
            QVERIFY(about.isVisible());
            EXPECT_FALSE(about.picturePanel()->isVisible());
            QTest::keyClick(&about, key);
        });
        actionOf(w(), "About1")->trigger();
        EXPECT_FALSE(about.isVisible());
    }
    // A double click on the title shows the picture, at every later showing too.
    QTimer::singleShot(0, [&] {
        QTest::mouseDClick(about.findChild<QLabel*>("Label1"), Qt::LeftButton);
        EXPECT_TRUE(about.picturePanel()->isVisible());
        click(about.findChild<QPushButton*>("SpeedButton1"));
    });
    w().About1Click();
    // The same form object is shown again, so the panel revealed in the first showing must still
    // be visible without another double click.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(about.picturePanel()->isVisible());
        about.close();
    });
    w().About1Click();
    EXPECT_FALSE(about.findChild<QLabel*>("Image1")->pixmap().isNull());
}

TEST_F(LinksTest, QuestionsSpeakCzech)
{
    prepareApplication(folder.path());
    // Real dialogs instead of the fixture's scripted prompts, since the button texts are what is
    // tested.
    DialogPrompts dialogs;
    QStringList buttons;
    // question() blocks until it is answered, so the buttons are read and the box is rejected from
    // a timer queued beforehand.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        for (QAbstractButton* button : box->buttons())
            buttons << button->text().remove('&');
        box->reject();
    });
    dialogs.question(QStringLiteral("Uložit změny?"), true);
    // Button order differs between platforms, so the texts are sorted before they are compared.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Ano", "Ne"}));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

} // namespace
