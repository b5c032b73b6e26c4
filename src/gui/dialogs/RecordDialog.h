#pragma once

#include <QDialog>

class QPushButton;
class RecordWorkspace;

// The small record dialogs: fixed border with the system menu only, centred on the main window,
// modal; Enter runs the main action, Esc closes. They work on the records of the workspace.
class RecordDialog : public QDialog {
    Q_OBJECT
protected:
    RecordDialog(RecordWorkspace& records, QWidget* owner, const char* name,
                 const QString& caption);

    virtual void runMainAction() = 0;
    QPushButton* addButton(const char* name, const QString& caption, int left);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    RecordWorkspace& m_records;
};
