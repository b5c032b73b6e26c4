#pragma once

#include "dialogs/RecordDialog.h"

class QLabel;

// "Odstranit ?": confirms deleting the open record.
class TDelForm : public RecordDialog {
    Q_OBJECT
public:
    TDelForm(RecordWorkspace& records, QWidget* owner);

    void DeleteRecord();

signals:
    // The open record was deleted: the list is to be read again and the editor closed.
    void recordDeleted();

protected:
    void runMainAction() override { DeleteRecord(); }
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label1;
};
