/*
 * Declares the confirmation for deleting a record, which takes the record from its host's state
 * and not from an argument.
 */
#pragma once

#include <QDialog>

class QLabel;
class RecordHost;

// "Odstranit ?": confirms deleting the open record.
class TDelForm : public QDialog {
    Q_OBJECT
public:
    TDelForm(RecordHost& host, QWidget* owner);

    void DeleteRecord();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Only a reference is kept, so the host must outlive the dialog.
    RecordHost& m_host;
    QLabel* m_label1;
};
