/*
 * Asks for a record name and passes it on by signal. The Přidat button and runMainAction both end
 * in CreateRecord, which emits the text exactly as typed, even when empty, so checking it is up to
 * the receiver.
 */
#include "dialogs/AddForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TAddForm::TAddForm(QWidget* owner) : RecordDialog(owner, "AddForm", QStringLiteral("Nový záznam"))
{
    auto* label = new QLabel(QStringLiteral("Název:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(10, 12, 60, 16);
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(10, 30, 253, 22);
    label->setBuddy(m_edit1);
    auto* add = addButton("SpeedButton2", QStringLiteral("Přidat"), 102);
    auto* cancel = addButton("SpeedButton3", QStringLiteral("Zrušit"), 188);
    connect(add, &QPushButton::clicked, this, &TAddForm::CreateRecord);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAddForm::showEvent(QShowEvent* event)
{
    // The dialog object is reused, so the previous name is cleared first.
    m_edit1->clear();
    RecordDialog::showEvent(event);
    m_edit1->setFocus();
}

void TAddForm::CreateRecord()
{
    emit nameChosen(m_edit1->text());
}
