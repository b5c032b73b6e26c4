#pragma once

#include <QDialog>

class QPushButton;

// The small record dialogs: fixed border with the system menu only, centred on the main window,
// modal; Enter runs the main action, Esc closes. They answer with a signal; the main window
// does the work and closes the dialog when it succeeded, so a refusal keeps it open.
class RecordDialog : public QDialog {
    Q_OBJECT
protected:
    RecordDialog(QWidget* owner, const char* name, const QString& caption);

    virtual void runMainAction() = 0;
    QPushButton* addButton(const char* name, const QString& caption, int left);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
