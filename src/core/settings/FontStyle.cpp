/*
 * Packs a font's four style switches into bits and turns them into letters and back, so that bold
 * with underline is 5, or "TFTF".
 */
#include "settings/FontStyle.h"

QString FlagsToText(unsigned flags)
{
    QString text;
    for (int bit = 0; bit < 4; ++bit)
        text += (flags >> bit) & 1 ? u'T' : u'F';
    return text;
}

unsigned TextToFlags(const QString& text)
{
    unsigned flags = 0;
    // A shorter text leaves the remaining bits clear: "FT" gives 2, and an empty one 0.
    for (int bit = 0; bit < 4 && bit < text.size(); ++bit) {
        if (text[bit] == u'T')
            flags |= 1u << bit;
    }
    return flags;
}

unsigned fontStyle(const QFont& font)
{
    return (font.bold() ? 1u : 0u) | (font.italic() ? 2u : 0u) | (font.underline() ? 4u : 0u) |
           (font.strikeOut() ? 8u : 0u);
}

void setFontStyle(QFont& font, unsigned flags)
{
    font.setBold(flags & 1);
    font.setItalic(flags & 2);
    font.setUnderline(flags & 4);
    font.setStrikeOut(flags & 8);
}
