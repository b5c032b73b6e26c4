/*
 * Builds the print dialog with a link that opens the web page on printing.
 */
#include "print/PrintForm.h"

#include "shell/DialogSetup.h"
#include "shell/LinkLabel.h"
#include "shell/WebPages.h"

TPrintForm::TPrintForm(QWidget* owner) : QDialog(owner)
{
    setUpDialog(this, "PrintForm", QStringLiteral("Tisk"));
    // Has to come after setUpDialog, which makes the dialog modal.
    setModal(false); // the one dialog shown modelessly
    auto* help = new LinkLabel(QStringLiteral("Nápověda"), this);
    help->setObjectName(QStringLiteral("Label4"));
    help->setGeometry(13, 305, 65, 16);
    connect(help, &LinkLabel::clicked, this, [] { openWebPage()(WebPages::printingHelp()); });
}
