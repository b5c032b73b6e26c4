#pragma once

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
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

// Places a window's frame in the middle of the primary screen's free area.
inline void centreOnDesktop(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect frame(QPoint(), window->frameGeometry().size());
        window->move(screen->availableGeometry().center() - frame.center());
    }
}

// Whether a window width pixels wide placed here would show its title bar on some screen: its
// whole height and some of its width, so that the user can take the window. In 64 bits: a
// place from a file may lie near the int limits.
inline bool visibleOnAScreen(QPoint place, int width)
{
    constexpr qint64 TitleHeight = 30, TitleWidthShown = 50;
    const qint64 left = place.x(), top = place.y();
    const qint64 right = left + qMax(width, 100);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const qint64 areaRight = qint64(area.x()) + area.width();
        const qint64 areaBottom = qint64(area.y()) + area.height();
        const qint64 shown = qMin(right, areaRight) - qMax(left, qint64(area.x()));
        if (top >= area.y() && top + TitleHeight <= areaBottom && shown >= TitleWidthShown)
            return true;
    }
    return false;
}

// Gives control the focus as a Tab does, with its focus frame: the style draws the frame by an
// attribute of the window that only keyboard navigation sets.
inline void focusAsAfterTab(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
    control->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

// Moves the focus from a control that takes Tab for itself to the next (or previous) control that
// Tab reaches, past the control's own children.
inline void moveFocusOutOf(QWidget* control, bool forward)
{
    QWidget* next = control;
    for (;;) {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        if (next == control)
            return;
        if (!control->isAncestorOf(next) && next->window() == control->window() &&
            (next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled())
            break;
    }
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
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
