#pragma once

#include <QLabel>

class QKeyEvent;

// A label in the look of a web link (blue, underlined, hand cursor) that reports clicks. Tab
// reaches it; Enter or Space follows it as a click does.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// Whether a key follows a link or clicks a control that has the focus: Enter or Space alone.
bool followedBy(const QKeyEvent* event);
// Draws an outline in the highlight colour around a control that paints itself (the style's own
// focus frame would tint a picture).
void paintFocusFrame(QWidget* widget);
