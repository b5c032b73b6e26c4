#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <functional>

// A fixed dialog border with a close box; callers that want the system menu add its hint.
inline constexpr Qt::WindowFlags FixedDialogFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The window manager tells a window's frame only once it is mapped: a window placed by its frame
// before that is placed again by centre() as soon as the frame is known, unless the user has
// moved it meanwhile (a shift by its border is the manager's own).
inline void placeAgainWhenFramed(QWidget* window, const std::function<void()>& centre)
{
    if (window->frameGeometry().size() != window->size())
        return; // known already
    const QPoint placed = window->pos();
    auto* poll = new QTimer(window);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, window, [=, tries = 0]() mutable {
        const QSize border = window->frameGeometry().size() - window->size();
        const bool framed = !border.isEmpty();
        const QPoint moved = window->pos() - placed;
        const bool movedByUser =
            qAbs(moved.x()) > border.width() || qAbs(moved.y()) > border.height();
        if (framed && !movedByUser && window->isVisible())
            centre();
        if (framed || ++tries > 50)
            poll->deleteLater();
    });
    poll->start();
}

// Puts a dialog's frame in the middle of the frame of the window that owns it; called as it is
// shown. Frames on both sides, so that every showing lands on the same place (move() places the
// frame).
inline void centreOnOwner(QWidget* dialog)
{
    QWidget* owner = dialog->parentWidget();
    if (!owner)
        return;
    const auto centre = [dialog, owner] {
        const QRect frame = dialog->frameGeometry();
        dialog->move(owner->window()->frameGeometry().center() -
                     QPoint(frame.width() / 2, frame.height() / 2));
    };
    centre();
    placeAgainWhenFramed(dialog, centre);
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
