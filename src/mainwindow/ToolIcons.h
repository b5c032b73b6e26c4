#pragma once

#include <QIcon>

// The picture of tool-bar button SpeedButton<number>, drawn at 16 × 16; empty for a button
// without one.
QIcon toolIcon(int number);
