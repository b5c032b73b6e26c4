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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_family;      // the user's face, as the settings name it
    QString m_shownFamily; // the face the dialog shows for it
    QFontDialog* m_fonts;
    ColorBox* m_color;
};
