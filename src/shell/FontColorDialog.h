#pragma once

#include <QDialog>
#include <cstdint>

class ColorBox;
class QFontDialog;

// The font dialog with a colour: face, style, size, underline and strike-out from Qt's font
// dialog, the colour (a Windows colour number) from our colour box.
class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    FontColorDialog(const QFont& font, int32_t color, QWidget* parent);

    QFont selectedFont() const;
    int32_t selectedColor() const;

private:
    QFontDialog* m_fonts;
    ColorBox* m_color;
};
