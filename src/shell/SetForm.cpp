/*
 * Builds the modal settings dialog with a link at its lower left that opens the web page on
 * settings.
 */
#include "shell/SetForm.h"

#include "shell/DialogSetup.h"
#include "shell/LinkLabel.h"
#include "shell/WebPages.h"

TSetForm::TSetForm(QWidget* owner) : QDialog(owner)
{
    setUpDialog(this, "SetForm", QStringLiteral("Nastavení"));
    auto* help = new LinkLabel(QStringLiteral("Nápověda"), this);
    help->setObjectName(QStringLiteral("Label4"));
    help->move(20, 310);
    connect(help, &LinkLabel::clicked, this, [] { openWebPage()(WebPages::settingsHelp()); });
}
