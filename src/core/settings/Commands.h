#pragma once

#include <QKeySequence>
#include <QString>
#include <span>

// The main window's commands, in the order of the menus.
// clang-format off
enum class CommandId {
    Add, Delete, Save, Rename, Exit,                                          // Záznam
    Undo, AddLine, DeleteLine, SelectPicture, PastePicture, RemovePicture,    // Úpravy
    PrintRecord, PrintList, PrintSettings,                                    // Tisk
    GoTo, First, Last, Next, Previous,                                        // Navigace
    Search, FindNext, CheckUpdates,                                           // Nástroje
    Settings,                                                                 // Nastavení
    HomePage, Help, About,                                                    // Pomoc
};
// clang-format on
inline constexpr int CommandCount = int(CommandId::About) + 1;

// A command: the menu item that gives it, its caption, its key in either shortcut scheme and,
// where a tool button gives it too, the button's hint.
struct Command {
    CommandId id;
    const char* item;    // the menu item's objectName
    const char* caption; // UTF-8
    QKeySequence classic;
    QKeySequence standard;
    const char* hint = nullptr; // UTF-8; the classic key follows it in brackets
    bool navigation = false;    // moves between records: off when config.ini turns them off
};

namespace Commands {

// In the order of CommandId.
std::span<const Command> all();
const Command& of(CommandId id);
QString caption(const Command& command);
// The hint of the command's tool button, with its classic key: "Nový záznam (F7)".
QString toolTip(const Command& command);
// The key the command has in the scheme, with the navigation keys on or off.
QKeySequence key(const Command& command, bool classic, bool navigationKeys);

} // namespace Commands
