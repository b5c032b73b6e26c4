#pragma once

#include <QDialog>

// The search dialog: created at start and kept until the end.
class TFindForm : public QDialog {
    Q_OBJECT
public:
    explicit TFindForm(QWidget* owner);
};
