#pragma once

#include <QWidget>

#include <functional>

// A panel that lays out its children itself: it calls back whenever it is resized.
class ResizingPanel : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(int width, int height)> onResize;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (onResize)
            onResize(width(), height());
    }
};
