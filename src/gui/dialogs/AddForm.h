#pragma once

#include "dialogs/RecordDialog.h"

class QLineEdit;

// "Nový záznam": asks for the name of a new, empty record.
class TAddForm : public RecordDialog {
    Q_OBJECT
public:
    explicit TAddForm(QWidget* owner);

    // Přidat: asks for a record of the typed name.
    void CreateRecord();

signals:
    // A record of this name is to be created; the dialog stays open until it is accepted.
    void nameChosen(const QString& name);

protected:
    void runMainAction() override { CreateRecord(); }
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit1;
};
