/*
 * Keeps bands in one row and lets the mouse drag them. m_bands is held in order from left to
 * right, and moveBand() relies on that to find the neighbours that limit a move; placeBands() may
 * change the order and so sorts the list again. The bar filters the events of its bands for
 * dragging and paints their grips and outlines itself, which is why both ways of moving bands end
 * in update().
 */
#include "mainwindow/ControlBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

ControlBar::ControlBar(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void ControlBar::addBand(QWidget* band, int left)
{
    band->setParent(this);
    band->setContentsMargins(GripWidth, 0, 0, 0);
    band->installEventFilter(this);
    band->setCursor(Qt::SizeHorCursor);
    m_bands.append(band);
    band->move(left, 2);
    band->show();
}

void ControlBar::moveBand(QWidget* band, int left)
{
    const int at = int(m_bands.indexOf(band));
    if (at < 0)
        return;
    // right() is the last pixel inside, hence the + 1: a band at 11, 169 wide, has right() 179,
    // and its neighbour may start at 180.
    const int minimum = at > 0 ? m_bands[at - 1]->geometry().right() + 1 : 0;
    int maximum =
        at + 1 < m_bands.size() ? m_bands[at + 1]->x() - band->width() : width() - band->width();
    // Where there is no room the band goes to its minimum; qBound() needs limits that are not
    // crossed.
    maximum = qMax(maximum, minimum);
    band->move(qBound(minimum, left, maximum), band->y());
    update();
}

void ControlBar::placeBands(const QVector<QPair<QWidget*, int>>& lefts)
{
    // Equal edges keep the order in which they were given.
    QVector<QWidget*> given;
    for (const auto& [band, left] : lefts) {
        band->move(qMax(0, left), band->y());
        given.append(band);
    }
    for (QWidget* band : std::as_const(m_bands)) {
        if (!given.contains(band))
            given.append(band);
    }
    m_bands = given;
    std::stable_sort(m_bands.begin(), m_bands.end(),
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    // With left edges 11 and 100 and a first band 169 wide, the second is pushed to 180.
    int free = 0;
    for (QWidget* band : std::as_const(m_bands)) {
        if (band->x() < free)
            band->move(free, band->y());
        free = band->geometry().right() + 1;
    }
    update();
}

bool ControlBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* band = qobject_cast<QWidget*>(watched);
    if (!band || !m_bands.contains(band))
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragged = band;
            m_grabOffset = int(mouse->position().x());
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragged == band) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Measured in the bar, since the band itself moves under the pointer: grabbed at 3
            // with the pointer at 200, it is sent to 197, within its limits.
            moveBand(band,
                     int(mapFromGlobal(mouse->globalPosition().toPoint()).x()) - m_grabOffset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragged == band) {
            m_dragged = nullptr;
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void ControlBar::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Mid);
    // The lines show because a plain QWidget paints no background over its parent.
    for (QWidget* band : m_bands) {
        // A band's grip: two raised lines at its left edge.
        const QRect r = band->geometry();
        for (int x : {r.left() + 2, r.left() + 5}) {
            painter.setPen(light);
            painter.drawLine(x, r.top() + 3, x, r.bottom() - 3);
            painter.setPen(dark);
            painter.drawLine(x + 1, r.top() + 3, x + 1, r.bottom() - 3);
        }
        painter.setPen(dark);
        // The outline runs one pixel outside the band on each side.
        painter.drawRect(r.adjusted(-1, -1, 0, 0));
    }
}
