#pragma once

#include <QDialog>

class QPushButton;
class RecordHost;

// The small record dialogs: fixed border with the system menu only, the background colour of
// the settings, centred on the main window, modal; Enter runs the main action, Esc closes.
class RecordDialog : public QDialog {
    Q_OBJECT
protected:
    RecordDialog(RecordHost& host, QWidget* owner, const char* name, const QString& caption);

    virtual void runMainAction() = 0;
    QPushButton* addButton(const char* name, const QString& caption, int left);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    RecordHost& m_host;
};
