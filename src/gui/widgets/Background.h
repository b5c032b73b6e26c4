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
