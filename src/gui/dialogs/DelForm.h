#pragma once

#include "dialogs/RecordDialog.h"

class QLabel;

// "Odstranit ?": confirms deleting the open record.
class TDelForm : public RecordDialog {
    Q_OBJECT
public:
    TDelForm(RecordHost& host, QWidget* owner);

    void DeleteRecord();

protected:
    void runMainAction() override { DeleteRecord(); }
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label1;
};
