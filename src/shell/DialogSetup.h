#pragma once

#include <QDialog>

// Names a dialog, sets its caption and makes it modal.
inline void setUpDialog(QDialog* dialog, const char* name, const QString& caption)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(caption);
    dialog->setModal(true);
}
