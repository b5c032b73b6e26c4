#include "shell/SetForm.h"

#include "shell/DialogSetup.h"

TSetForm::TSetForm(QWidget* owner) : QDialog(owner)
{
    setUpDialog(this, "SetForm", QStringLiteral("Nastavení"));
}
