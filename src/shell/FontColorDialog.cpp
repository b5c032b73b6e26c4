/*
 * Joins Qt's font dialog and a colour box in one window with a single pair of buttons. The
 * constructor presets both from its arguments. The two getters read the embedded controls
 * directly, so the caller should use them only after the dialog was accepted.
 */
#include "shell/FontColorDialog.h"

#include "shell/ColorBox.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FontColorDialog::FontColorDialog(const QFont& font, int32_t color, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Písmo"));
    auto* column = new QVBoxLayout(this);
    m_fonts = new QFontDialog(font, this);
    m_fonts->setObjectName(QStringLiteral("Fonts"));
    // A native dialog could not be embedded in the layout, and the font dialog's own buttons would
    // close only that part.
    m_fonts->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    m_fonts->setWindowFlags(Qt::Widget); // a part of this dialog, not a window of its own
    column->addWidget(m_fonts);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Barva:"), this);
    m_color = new ColorBox(this);
    m_color->setObjectName(QStringLiteral("FontColor"));
    m_color->select(color);
    // Lets the label's Alt+B shortcut move the focus to the colour box.
    label->setBuddy(m_color);
    row->addWidget(label);
    row->addWidget(m_color, 1);
    row->addStretch(1);
    column->addLayout(row);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

QFont FontColorDialog::selectedFont() const
{
    // QFontDialog::selectedFont is set when that dialog itself is accepted, which does not happen
    // here, so the current font is read.
    return m_fonts->currentFont();
}

int32_t FontColorDialog::selectedColor() const
{
    return m_color->selected();
}
