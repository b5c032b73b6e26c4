// The web links, the About box and the update check.
#include "mainwindow/TForm1.h"

#include "dialogs/AboutForm.h"
#include "widgets/CommandGuard.h"
#include "widgets/WebPages.h"

#include <QFileInfo>
#include <QProcess>

void TForm1::Label5Click()
{
    openWebPage()(WebPages::home());
}

void TForm1::help1Click()
{
    openWebPage()(WebPages::helpContents());
}

void TForm1::DonateButtonClick()
{
    openWebPage()(WebPages::donation());
}

void TForm1::About1Click()
{
    if (m_aboutForm)
        m_aboutForm->exec();
}

void TForm1::Zkontrolovataktualizace1Click()
{
    // The updater is a program of its own beside ours; it is started, not waited for.
    const QString updater = m_programFolder + QStringLiteral("dvupdt.exe");
    if (QFileInfo(updater).isFile()) {
        QProcess::startDetached(updater, {QStringLiteral("074")}, QString());
        return;
    }
    prompts().message(
        QStringLiteral("Aplikace \"dvupdt.exe\" nebyla nalezena. Zkontrolujte verzi na ") +
        WebPages::siteAddress());
}
