#pragma once

#include <QDialog>

// The about dialog: created at start and kept until the end.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* owner);
};
