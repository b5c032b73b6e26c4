#pragma once

#include <QDialog>

class QLineEdit;
class RecordHost;

// "Nový záznam": asks for the name of a new, empty record.
class TAddForm : public QDialog {
    Q_OBJECT
public:
    TAddForm(RecordHost& host, QWidget* owner);

    void CreateRecord();

    static const QString ForbiddenMessage;
    static const QString EmptyNameMessage;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    RecordHost& m_host;
    QLineEdit* m_edit1;
};
