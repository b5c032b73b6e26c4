#include "settings/WindowsColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QPalette::ColorRole roleOfSystemColor(int index)
{
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 6:  // window frame
    case 8:  // window text
    case 18: // button text
        return QPalette::WindowText;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 16: // button shadow
        return QPalette::Mid;
    case 20: // button highlight
        return QPalette::Light;
    case 24: // tool tip background
        return QPalette::ToolTipBase;
    case 23: // tool tip text
        return QPalette::ToolTipText;
    default: // button face and the rest
        return QPalette::Button;
    }
}

} // namespace

QColor colorFromWindows(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    if ((bits >> 24) == 0xFF)
        return QGuiApplication::palette().color(roleOfSystemColor(int(bits & 0xFF)));
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}
