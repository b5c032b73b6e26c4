#pragma once

#include <QDialog>
#include <QKeyEvent>

// A fixed dialog border with a close box; callers that want the system menu add its hint.
inline constexpr Qt::WindowFlags FixedDialogFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Puts a dialog in the middle of the window that owns it; called as it is shown.
inline void centreOnOwner(QWidget* dialog)
{
    if (QWidget* owner = dialog->parentWidget())
        dialog->move(owner->geometry().center() - dialog->rect().center());
}

// The keys with which the dialogs act on their own: Enter and Esc.
inline bool isEnterOrEsc(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
           key->key() == Qt::Key_Escape;
}

// Names a dialog, sets its caption and makes it modal.
inline void setUpDialog(QDialog* dialog, const char* name, const QString& caption)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(caption);
    dialog->setModal(true);
}
