#pragma once

#include <QDialog>

// The print dialog: created at start and kept until the end.
class TPrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget* owner);
};
