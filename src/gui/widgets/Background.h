#pragma once

#include "settings/WindowsColor.h"

#include <QWidget>

// Gives a window the background colour of the settings.
inline void applyBackgroundColor(QWidget* window, int32_t color)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colorFromWindows(color));
    window->setPalette(palette);
}

// Shows a control's text in the window's font and text colour.
inline void showInFont(QWidget* control, const QFont& font, const QColor& color)
{
    control->setFont(font);
    QPalette palette = control->palette();
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, color);
    control->setPalette(palette);
}
