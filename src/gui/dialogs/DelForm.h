#pragma once

#include "dialogs/RecordDialog.h"

class QLabel;
class QPushButton;

// "Odstranit ?": confirms deleting the open record.
class TDelForm : public RecordDialog {
    Q_OBJECT
public:
    explicit TDelForm(QWidget* owner);

    // The name the question shows.
    void setRecordName(const QString& name);
    // Ano: asks for the record to be deleted.
    void DeleteRecord();

signals:
    // The record is to be deleted; the dialog stays open until it is accepted.
    void deleteConfirmed();

protected:
    void runMainAction() override { DeleteRecord(); }
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label1;
    QPushButton* m_yes;
};
