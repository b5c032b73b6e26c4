/*
 * Names the about dialog, captions it and makes it modal.
 */
#include "shell/AboutForm.h"

#include "shell/DialogSetup.h"

TAboutForm::TAboutForm(QWidget* owner) : QDialog(owner)
{
    setUpDialog(this, "AboutForm", QStringLiteral("O Velmora"));
}
