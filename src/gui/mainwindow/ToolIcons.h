#pragma once

#include <QIcon>

enum class ToolIcon { New, Delete, Print, Save, Undo, Search, Help, Exit, AddLine, DeleteLine };

// The picture of a tool-bar button, drawn at 16 × 16.
QIcon toolIcon(ToolIcon icon);
