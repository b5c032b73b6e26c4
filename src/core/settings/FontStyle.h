#pragma once

#include <QFont>
#include <QString>

// Font style as a 4-bit set: bit 0 bold, bit 1 italic, bit 2 underline, bit 3 strike-out.
// FlagsToText gives four letters "T" or "F", the first for bit 0; TextToFlags sets bit i exactly
// when character i+1 is a capital "T".
QString FlagsToText(unsigned flags);
unsigned TextToFlags(const QString& text);
unsigned fontStyle(const QFont& font);
void setFontStyle(QFont& font, unsigned flags);
