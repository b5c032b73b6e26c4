#include "print/PrintForm.h"

#include "shell/DialogSetup.h"

TPrintForm::TPrintForm(QWidget* owner) : QDialog(owner)
{
    setUpDialog(this, "PrintForm", QStringLiteral("Tisk"));
    setModal(false); // the one dialog shown modelessly
}
