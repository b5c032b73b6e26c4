#include "dialogs/DelForm.h"

#include "widgets/DialogSetup.h"

#include <QLabel>
#include <QPushButton>

TDelForm::TDelForm(QWidget* owner) : RecordDialog(owner, "DelForm", QStringLiteral("Odstranit ?"))
{
    auto* question = new QLabel(QStringLiteral("Opravdu chcete odstranit:"), this);
    question->setObjectName(QStringLiteral("Label2"));
    question->setGeometry(10, 10, 253, 16);
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(10, 30, 253, 18);
    QFont bold = m_label1->font();
    bold.setBold(true);
    m_label1->setFont(bold);
    auto* yes = addButton("SpeedButton3", QStringLiteral("Ano"), 102);
    auto* no = addButton("SpeedButton1", QStringLiteral("Ne"), 188);
    connect(yes, &QPushButton::clicked, this, &TDelForm::DeleteRecord);
    m_yes = yes;
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

void TDelForm::setRecordName(const QString& name)
{
    m_label1->setText(name);
    // The focused answer carries the question with the name: a screen reader speaks the
    // button, not the labels above it.
    m_yes->setAccessibleDescription(QStringLiteral("Opravdu chcete odstranit: %1").arg(name));
}

void TDelForm::showEvent(QShowEvent* event)
{
    // The base class goes first, so that its handling cannot take the focus from Ano afterwards.
    RecordDialog::showEvent(event);
    // Space answers "Ano" as Enter does.
    focusAsAfterTab(m_yes);
}

void TDelForm::DeleteRecord()
{
    emit deleteConfirmed();
}
