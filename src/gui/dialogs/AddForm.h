#pragma once

#include "dialogs/RecordDialog.h"

class QLineEdit;

// "Nový záznam": asks for the name of a new, empty record.
class TAddForm : public RecordDialog {
    Q_OBJECT
public:
    TAddForm(RecordWorkspace& records, QWidget* owner);

    void CreateRecord();

signals:
    // A record was created: the list is to be read again.
    void recordCreated();

protected:
    void runMainAction() override { CreateRecord(); }
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_edit1;
};
