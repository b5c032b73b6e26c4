#include "settings/Commands.h"

#include <cstring>
#include <stdexcept>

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

const Command table[] = {
    // Záznam
    {"Add1", "Nový záznam", Qt::Key_F7, ctrl(Qt::Key_N), "Nový záznam"},
    {"Delete1", "Odstranit záznam", Qt::Key_F8, ctrl(Qt::Key_D), "Odstranit záznam"},
    {"Save1", "Uložit záznam", Qt::Key_F2, ctrl(Qt::Key_S), "Uložit záznam"},
    {"Pejmenovat1", "Přejmenovat", {}, {}},
    {"exit1", "Konec", Qt::Key_F10, {}, "Konec"},
    // Úpravy
    {"Undo1", "Vrátit změny", Qt::Key_F11, {}, "Vrátit změny"},
    {"Addline1", "Přidat řádek", ctrl(Qt::Key_A), ctrlShift(Qt::Key_A), "Přidat řádek"},
    {"Deleteline1", "Odstranit řádek", ctrl(Qt::Key_D), ctrlShift(Qt::Key_D), "Odebrat řádek"},
    {"selectImage1", "Vybrat obrázek", Qt::Key_F9, {}},
    {"Nastobrzekzeschrnky1", "Načíst obrázek ze schránky", {}, {}},
    {"Odstranitobrzek2", "Odstranit obrázek", {}, {}},
    // Tisk
    {"printSelected1", "Vybraný záznam", Qt::Key_F5, ctrl(Qt::Key_P), "Tisk otevřeného záznamu"},
    {"printList1", "Seznam všech", {}, {}},
    {"Printsettings1", "Nastavení tisku", {}, {}},
    // Navigace
    {"goTo1", "Přejít na záznam č.", Qt::Key_F12, ctrl(Qt::Key_O)},
    {"first1", "Přejít na první", Qt::Key_Home, ctrl(Qt::Key_Home), nullptr, true},
    {"last1", "Přejít na poslední", Qt::Key_End, ctrl(Qt::Key_End), nullptr, true},
    {"next1", "Další", Qt::Key_PageDown, ctrl(Qt::Key_PageDown), nullptr, true},
    {"prev1", "Předchozí", Qt::Key_PageUp, ctrl(Qt::Key_PageUp), nullptr, true},
    // Nástroje
    {"search1", "Vyhledávání", {}, ctrl(Qt::Key_F), "Pokročilé vyhledávání"},
    {"Najtdal1", "Najít další", Qt::Key_F3, Qt::Key_F3, "Vyhledat / Najít další"},
    {"Zkontrolovataktualizace1", "Zkontrolovat aktualizace", {}, {}},
    // Nastavení, an item of the menu bar itself
    {"Language1", "Nastavení", {}, {}},
    // Pomoc
    {"Internetovstrnky1", "Internetové stránky", {}, {}},
    {"help1", "Nápověda", Qt::Key_F1, Qt::Key_F1, "Nápověda"},
    {"About1", "O Velmora", {}, {}},
};

} // namespace

std::span<const Command> all()
{
    return table;
}

const Command& of(const char* item)
{
    for (const Command& command : table) {
        if (std::strcmp(command.item, item) == 0)
            return command;
    }
    throw std::logic_error(std::string("no command for the menu item ") + item);
}

QString caption(const Command& command)
{
    return QString::fromUtf8(command.caption);
}

QString toolTip(const Command& command)
{
    QString tip = QString::fromUtf8(command.hint);
    if (!command.classic.isEmpty())
        tip += QStringLiteral(" (") + command.classic.toString(QKeySequence::PortableText) + u')';
    return tip;
}

QKeySequence key(const Command& command, bool classic, bool navigationKeys)
{
    if (command.navigation && !navigationKeys)
        return {};
    return classic ? command.classic : command.standard;
}

} // namespace Commands
