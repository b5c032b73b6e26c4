/*
 * Gives the small record dialogs their shared frame, colour, position and buttons. The helpers are
 * independent, but prepareRecordDialog belongs before showing and centreOn after the size is
 * final.
 */
#include "store/RecordDialog.h"

#include "shell/WindowsColor.h"

#include <QDialog>
#include <QPushButton>

void prepareRecordDialog(QDialog* dialog, const char* name, const QString& caption, int backgroundColor)
{
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(caption);
    dialog->setModal(true);
    // Replaces all window flags, and Qt hides a visible widget when they change, so this must run
    // before the dialog is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, colorFromWindows(backgroundColor));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

void centreOn(QDialog* dialog, QWidget* owner)
{
    // Without an owner the dialog stays where it is.
    if (owner)
        dialog->move(owner->geometry().center() - dialog->rect().center());
}

QPushButton* dialogButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in an input field does not press the button, and clicking it does not take the focus
    // from the field.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
