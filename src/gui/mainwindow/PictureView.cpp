/*
 * Paints the image over the whole control and turns a left click, Enter or Space into clicked();
 * it does not choose or load a picture itself, but shows what setImage() was last given.
 */
#include "mainwindow/PictureView.h"

#include "widgets/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Klikněte pro vybrání obrázku."));
    setFocusPolicy(Qt::TabFocus); // Enter or Space chooses a picture as a click does
}

void PictureView::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_image.isNull())
        painter.drawImage(rect(), m_image);
    if (hasFocus()) {
        // A widget takes one active painter at a time, so this one ends before paintFocusFrame()
        // gets the widget.
        painter.end();
        paintFocusFrame(this);
    }
}

void PictureView::keyPressEvent(QKeyEvent* event)
{
    if (followedBy(event)) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the control calls the click off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
