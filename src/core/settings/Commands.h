#pragma once

#include <QKeySequence>
#include <QString>
#include <span>

// The main window's commands: the menu item that gives each, its caption, its key in either
// shortcut scheme and, where a tool button gives it too, the button's hint.
struct Command {
    const char* item;    // the menu item's objectName
    const char* caption; // UTF-8
    QKeySequence classic;
    QKeySequence standard;
    const char* hint = nullptr; // UTF-8; the classic key follows it in brackets
    bool navigation = false;    // moves between records: off when config.ini turns them off
};

namespace Commands {

// In the order of the menus.
std::span<const Command> all();
// The command of a menu item; every item the window builds is in the table.
const Command& of(const char* item);
QString caption(const Command& command);
// The hint of the command's tool button, with its classic key: "Nový záznam (F7)".
QString toolTip(const Command& command);
// The key the command has in the scheme, with the navigation keys on or off.
QKeySequence key(const Command& command, bool classic, bool navigationKeys);

} // namespace Commands
