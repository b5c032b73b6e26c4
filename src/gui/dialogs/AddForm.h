#pragma once

#include "dialogs/RecordDialog.h"

class QLineEdit;

// "Nový záznam": asks for the name of a new, empty record.
class TAddForm : public RecordDialog {
    Q_OBJECT
public:
    TAddForm(RecordHost& host, QWidget* owner);

    void CreateRecord();

protected:
    void runMainAction() override { CreateRecord(); }
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit1;
};
