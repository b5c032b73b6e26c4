#pragma once

#include <QColor>
#include <cstdint>

// A Windows colour number: 0x00BBGGRR, or a system colour 0xFF0000nn mapped to the palette.
QColor colorFromWindows(int32_t value);
