/*
 * Holds the fixed table of the main window's commands and answers questions about its rows. The
 * table is built once and never changes, so the span and references handed out stay valid while
 * the program runs. A caller takes a row from all or of and passes it to caption, toolTip or key,
 * which turn its raw UTF-8 text and two key columns into Qt values.
 */
#include "settings/Commands.h"

namespace Commands {

namespace {

QKeySequence ctrl(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | key);
}

QKeySequence ctrlShift(Qt::Key key)
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | key);
}

// A row's position is its id, so a new command goes in at the same place here as in CommandId. {}
// means no key. Ctrl+D stands in two rows, but in different columns, and key takes from one column
// at a time.
const Command table[] = {
    // Záznam
    {CommandId::Add, "Add1", "Nový záznam", Qt::Key_F7, ctrl(Qt::Key_N), "Nový záznam"},
    {CommandId::Delete, "Delete1", "Odstranit záznam", Qt::Key_F8, ctrl(Qt::Key_D),
     "Odstranit záznam"},
    {CommandId::Save, "Save1", "Uložit záznam", Qt::Key_F2, ctrl(Qt::Key_S), "Uložit záznam"},
    {CommandId::Rename, "Pejmenovat1", "Přejmenovat", {}, {}},
    {CommandId::Exit, "exit1", "Konec", Qt::Key_F10, {}, "Konec"},
    // Úpravy
    {CommandId::Undo, "Undo1", "Vrátit změny", Qt::Key_F11, {}, "Vrátit změny"},
    {CommandId::AddLine, "Addline1", "Přidat řádek", ctrl(Qt::Key_A), ctrlShift(Qt::Key_A),
     "Přidat řádek"},
    {CommandId::DeleteLine, "Deleteline1", "Odstranit řádek", ctrl(Qt::Key_D), ctrlShift(Qt::Key_D),
     "Odebrat řádek"},
    {CommandId::SelectPicture, "selectImage1", "Vybrat obrázek", Qt::Key_F9, {}},
    {CommandId::PastePicture, "Nastobrzekzeschrnky1", "Načíst obrázek ze schránky", {}, {}},
    {CommandId::RemovePicture, "Odstranitobrzek2", "Odstranit obrázek", {}, {}},
    // Tisk
    {CommandId::PrintRecord, "printSelected1", "Vybraný záznam", Qt::Key_F5, ctrl(Qt::Key_P),
     "Tisk otevřeného záznamu"},
    {CommandId::PrintList, "printList1", "Seznam všech", {}, {}},
    {CommandId::PrintSettings, "Printsettings1", "Nastavení tisku", {}, {}},
    // Navigace
    {CommandId::GoTo, "goTo1", "Přejít na záznam č.", Qt::Key_F12, ctrl(Qt::Key_O)},
    {CommandId::First, "first1", "Přejít na první", Qt::Key_Home, ctrl(Qt::Key_Home), nullptr,
     true},
    {CommandId::Last, "last1", "Přejít na poslední", Qt::Key_End, ctrl(Qt::Key_End), nullptr, true},
    {CommandId::Next, "next1", "Další", Qt::Key_PageDown, ctrl(Qt::Key_PageDown), nullptr, true},
    {CommandId::Previous, "prev1", "Předchozí", Qt::Key_PageUp, ctrl(Qt::Key_PageUp), nullptr,
     true},
    // Nástroje
    {CommandId::Search, "search1", "Vyhledávání", {}, ctrl(Qt::Key_F), "Pokročilé vyhledávání"},
    {CommandId::FindNext, "Najtdal1", "Najít další", Qt::Key_F3, Qt::Key_F3,
     "Vyhledat / Najít další"},
    {CommandId::CheckUpdates, "Zkontrolovataktualizace1", "Zkontrolovat aktualizace", {}, {}},
    // Nastavení, an item of the menu bar itself
    {CommandId::Settings, "Language1", "Nastavení", {}, {}},
    // Pomoc
    {CommandId::HomePage, "Internetovstrnky1", "Internetové stránky", {}, {}},
    {CommandId::Help, "help1", "Nápověda", Qt::Key_F1, Qt::Key_F1, "Nápověda"},
    {CommandId::About, "About1", "O Velmora", {}, {}},
};

} // namespace

// Catches a missing or surplus row; swapped rows pass here and are left to the assertion in of.
static_assert(std::size(table) == CommandCount);

std::span<const Command> all()
{
    return table;
}

const Command& of(CommandId id)
{
    // Save has the value 2 and so gets the third row.
    const Command& command = table[int(id)];
    Q_ASSERT(command.id == id); // the table is in the order of the ids
    return command;
}

QString caption(const Command& command)
{
    return QString::fromUtf8(command.caption);
}

QString toolTip(const Command& command)
{
    QString tip = QString::fromUtf8(command.hint);
    // Save gives "Uložit záznam (F2)"; Search has no classic key, so its hint stands alone,
    // without empty brackets.
    if (!command.classic.isEmpty())
        tip += QStringLiteral(" (") + command.classic.toString(QKeySequence::PortableText) + u')';
    return tip;
}

QKeySequence key(const Command& command, bool classic, bool navigationKeys)
{
    // Tested before the scheme, so Next loses PageDown and Ctrl+PageDown alike, while GoTo, which
    // is not flagged, keeps its key.
    if (command.navigation && !navigationKeys)
        return {};
    return classic ? command.classic : command.standard;
}

} // namespace Commands
