/*
 * Names the file search dialog, captions it and makes it modal.
 */
#include "search/FindForm.h"

#include "shell/DialogSetup.h"

TFindForm::TFindForm(QWidget* owner) : QDialog(owner)
{
    setUpDialog(this, "FindForm", QStringLiteral("Najít soubor"));
}
