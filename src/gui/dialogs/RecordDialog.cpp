/*
 * Gives small modal dialogs their fixed frame, hand-placed buttons and keys: Enter calls the
 * runMainAction a derived class supplies, and showing centres the window on its owner.
 */
#include "dialogs/RecordDialog.h"

#include "widgets/DialogSetup.h"

#include <QKeyEvent>
#include <QPushButton>

RecordDialog::RecordDialog(QWidget* owner, const char* name, const QString& caption)
    : QDialog(owner)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setModal(true);
    setWindowFlags(FixedDialogFlags | Qt::WindowSystemMenuHint);
    setAutoFillBackground(true);
    setFixedSize(273, 92);
}

QPushButton* RecordDialog::addButton(const char* name, const QString& caption, int left)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // With autoDefault on, a focused button would take Enter for itself; off, the key goes on to
    // keyPressEvent and runs the main action.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    button->setGeometry(left, 60, 75, 25);
    return button;
}

void RecordDialog::showEvent(QShowEvent* event)
{
    centreOnOwner(this);
    QDialog::showEvent(event);
}

void RecordDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        runMainAction();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes
}
