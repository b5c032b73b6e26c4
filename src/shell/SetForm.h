#pragma once

#include <QDialog>

// The settings dialog: created at start and kept until the end.
class TSetForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetForm(QWidget* owner);
};
