/*
 * Fills a combo box with named Windows colour numbers, stored as item data, and reports the
 * selected one. Row 0 is the custom entry, whose number changes; the rows after it come from a
 * fixed table. select() sets the choice from code and entryActivated() handles the user's, and
 * both keep the row in m_previous so that a cancelled colour dialog can go back to it.
 */
#include "dialogs/ColorBox.h"

#include "settings/WindowsColor.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

struct Entry {
    // Unsigned, because numbers such as 0xFF000005 do not fit int32_t and would be rejected in a
    // braced initializer. The constructor casts them, and that one becomes -16777211.
    uint32_t color;
    const char* name;
};

const Entry Entries[] = {
    // standard
    {0x000000, "Černá"},
    {0x000080, "Kaštanová"},
    {0x008000, "Zelená"},
    {0x008080, "Olivová"},
    {0x800000, "Námořnická modrá"},
    {0x800080, "Fialová"},
    {0x808000, "Modrozelená"},
    {0x808080, "Šedá"},
    {0xC0C0C0, "Stříbrná"},
    {0x0000FF, "Červená"},
    {0x00FF00, "Limetková"},
    {0x00FFFF, "Žlutá"},
    {0xFF0000, "Modrá"},
    {0xFF00FF, "Purpurová"},
    {0xFFFF00, "Azurová"},
    {0xFFFFFF, "Bílá"},
    // extended
    {0xC0DCC0, "Mátová zelená"},
    {0xF0CAA6, "Nebeská modrá"},
    {0xF0FBFF, "Krémová"},
    {0xA4A0A0, "Středně šedá"},
    // system
    {0xFF000000, "Posuvník"},
    {0xFF000001, "Pozadí plochy"},
    {0xFF000002, "Aktivní titulek"},
    {0xFF000003, "Neaktivní titulek"},
    {0xFF000004, "Nabídka"},
    {0xFF000005, "Pozadí okna"},
    {0xFF000006, "Rámeček okna"},
    {0xFF000007, "Text nabídky"},
    {0xFF000008, "Text okna"},
    {0xFF000009, "Text titulku"},
    {0xFF00000A, "Aktivní okraj"},
    {0xFF00000B, "Neaktivní okraj"},
    {0xFF00000C, "Pozadí aplikace"},
    {0xFF00000D, "Zvýraznění"},
    {0xFF00000E, "Zvýrazněný text"},
    {0xFF00000F, "Plocha tlačítka"},
    {0xFF000010, "Stín tlačítka"},
    {0xFF000011, "Šedý text"},
    {0xFF000012, "Text tlačítka"},
    {0xFF000013, "Text neaktivního titulku"},
    {0xFF000014, "Zvýraznění tlačítka"},
    {0xFF000015, "Tmavý stín 3D"},
    {0xFF000016, "Světlo 3D"},
    {0xFF000017, "Text nápovědy"},
    {0xFF000018, "Pozadí nápovědy"},
    {0xFF00001A, "Aktivní odkaz"},
    {0xFF00001B, "Přechod aktivního titulku"},
    {0xFF00001C, "Přechod neaktivního titulku"},
    {0xFF00001D, "Zvýraznění nabídky"},
    {0xFF00001E, "Lišta nabídky"},
};

QIcon swatch(int32_t color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colorFromWindows(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one-pixel pen draws one pixel beyond the given width and height, so 15 by 11 frames the
    // whole 16 by 12 pixmap.
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(16);
    addItem(QStringLiteral("Vlastní..."), 0);
    for (const Entry& e : Entries) {
        const auto color = static_cast<int32_t>(e.color);
        addItem(QString::fromUtf8(e.name), color);
    }
    // Paints the swatch of row 0 only; the other rows wait for showEvent.
    setCustom(0);
    // The argument carries the starting colour in and the chosen one out; on cancel it stays
    // unchanged.
    chooseCustom = [this](int32_t& color) {
        const QColor chosen =
            QColorDialog::getColor(colorFromWindows(color), window(), QStringLiteral("Barva"),
                                   QColorDialog::DontUseNativeDialog);
        if (!chosen.isValid())
            return false;
        // Red goes into the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023, or
        // 0x0080FF.
        color = int32_t(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
        return true;
    };
    // activated comes only from the user's choice, not from setCurrentIndex, so select() never
    // opens the colour dialog.
    connect(this, &QComboBox::activated, this, &ColorBox::entryActivated);
}

int32_t ColorBox::selected() const
{
    return currentData().toInt();
}

void ColorBox::select(int32_t color)
{
    // Starts past the custom row, so a listed colour gets its named entry even if the custom one
    // holds the same number. 0x0000FF stops at "Červená"; 0x123456 runs to count() and goes to row
    // 0.
    int at = 1;
    while (at < count() && itemData(at).toInt() != color)
        ++at;
    if (at == count()) {
        setCustom(color);
        at = 0;
    }
    setCurrentIndex(at);
    m_previous = at;
}

// The swatches are painted when the box is first shown, not while the program starts.
void ColorBox::showEvent(QShowEvent* event)
{
    // The last row's icon stands for all the rows, so the painting happens once.
    if (itemIcon(count() - 1).isNull()) {
        for (int i = 1; i < count(); ++i)
            setItemIcon(i, swatch(itemData(i).toInt()));
    }
    QComboBox::showEvent(event);
}

void ColorBox::setCustom(int32_t color)
{
    setItemData(0, color);
    setItemIcon(0, swatch(color));
}

void ColorBox::entryActivated(int index)
{
    if (index == 0) {
        int32_t color = itemData(0).toInt();
        if (!chooseCustom(color)) {
            // The box already shows the custom row when the signal arrives, so cancelling has to
            // put the earlier row back.
            setCurrentIndex(m_previous);
            return;
        }
        setCustom(color);
    }
    m_previous = index;
}
