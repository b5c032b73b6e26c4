/*
 * Lets a label act as a link for mouse and keyboard: both ways end in clicked(). The key test and
 * the focus outline are free functions, so that other widgets can share them.
 */
#include "widgets/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus); // a keyboard follows it with Enter or Space
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label before the release does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (followedBy(event)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (hasFocus())
        paintFocusFrame(this);
}

bool followedBy(const QKeyEvent* event)
{
    const int key = event->key();
    return event->modifiers() == Qt::NoModifier &&
           (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}

void paintFocusFrame(QWidget* widget)
{
    // An outline in the highlight colour; the style's own frame would tint a picture.
    QPainter painter(widget);
    painter.setPen(QPen(widget->palette().color(QPalette::Highlight), 2));
    // The pen is 2 wide and centred on the line, so the inset of 1 keeps it whole: at width 100 it
    // covers 0 to 2 and 98 to 100.
    painter.drawRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1));
}
