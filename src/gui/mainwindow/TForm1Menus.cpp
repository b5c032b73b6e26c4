// The main window's tool bar, menus and shortcut keys: the ways its commands are reached.
#include "mainwindow/TForm1.h"

#include "mainwindow/CommandBar.h"
#include "mainwindow/RecordEditor.h"
#include "settings/Commands.h"
#include "widgets/CommandGuard.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

using Handler = void (TForm1::*)();

// The command of each menu item of the command table. The tool buttons and the pop-up items run
// the command of a menu item, so each command is bound here alone.
struct ItemCommand {
    const char* item;
    Handler handler;
};
const ItemCommand ItemCommands[] = {
    {"Add1", &TForm1::Add1Click},
    {"Delete1", &TForm1::SpeedButton6Click},
    {"Save1", &TForm1::SpeedButton3Click},
    {"Pejmenovat1", &TForm1::Pejmenovat1Click},
    {"exit1", &TForm1::SpeedButton5Click},
    {"Undo1", &TForm1::Undo1Click},
    {"Addline1", &TForm1::Addline1Click},
    {"Deleteline1", &TForm1::Delete2Click},
    {"selectImage1", &TForm1::Image1Click},
    {"Nastobrzekzeschrnky1", &TForm1::Nastzeschrnky1Click},
    {"Odstranitobrzek2", &TForm1::Odstranitobrzek1Click},
    {"printSelected1", &TForm1::printSelected1Click},
    {"printList1", &TForm1::printList1Click},
    {"Printsettings1", &TForm1::Printsettings1Click},
    {"goTo1", &TForm1::goTo1Click},
    {"first1", &TForm1::first1Click},
    {"last1", &TForm1::last1Click},
    {"next1", &TForm1::SpeedButton9Click},
    {"prev1", &TForm1::SpeedButton8Click},
    {"search1", &TForm1::SpeedButton13Click},
    {"Najtdal1", &TForm1::SpeedButton14Click},
    {"Zkontrolovataktualizace1", &TForm1::Zkontrolovataktualizace1Click},
    {"Language1", &TForm1::Language1Click},
    {"Internetovstrnky1", &TForm1::Label5Click},
    {"help1", &TForm1::help1Click},
    {"About1", &TForm1::About1Click},
};

} // namespace

void TForm1::runItem(const QString& item)
{
    for (const auto& [name, handler] : ItemCommands) {
        if (item == QLatin1String(name)) {
            runCommand([this, handler = handler] { (this->*handler)(); });
            return;
        }
    }
    Q_ASSERT_X(false, "TForm1::runItem", "an item without a command");
}

void TForm1::createToolBar()
{
    m_cbar = new CommandBar(this);
    connect(m_cbar, &CommandBar::commandClicked, this, &TForm1::runItem);
}

QAction* TForm1::addItem(QMenu* menu, const char* name)
{
    const Command& command = Commands::of(name);
    QAction* item = menu->addAction(Commands::caption(command));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(command.classic); // until the settings choose the scheme
    item->setShortcutContext(Qt::WindowShortcut);
    connect(item, &QAction::triggered, this, [this, item] { runItem(item->objectName()); });
    m_actions.insert(item->objectName(), item);
    addAction(item); // keeps its shortcut working while the menu is closed
    return item;
}

QAction* TForm1::addPopupItem(QMenu* menu, const char* name, const QString& caption,
                              const char* item)
{
    QAction* popupItem = menu->addAction(caption);
    popupItem->setObjectName(QString::fromLatin1(name));
    const QString command = QString::fromLatin1(item);
    connect(popupItem, &QAction::triggered, this, [this, command] { runItem(command); });
    m_actions.insert(popupItem->objectName(), popupItem);
    return popupItem;
}

// The pop-up menus of the table and of the picture.
void TForm1::createPopupMenus()
{
    auto* tableMenu = new QMenu(m_editor);
    tableMenu->setObjectName(QStringLiteral("PopupMenu1"));
    addPopupItem(tableMenu, "Add2", QStringLiteral("Přidat řádek (Ctrl+A) "), "Addline1");
    addPopupItem(tableMenu, "Delete2", QStringLiteral("Odstranit řádek (Ctrl+D)"), "Deleteline1");
    tableMenu->addSeparator();
    addPopupItem(tableMenu, "Save2", QStringLiteral("Uložit soubor (F2)"), "Save1");
    m_editor->setTableMenu(tableMenu);

    auto* pictureMenu = new QMenu(m_editor);
    pictureMenu->setObjectName(QStringLiteral("PopupMenu3"));
    addPopupItem(pictureMenu, "Pidatobrzek1", QStringLiteral("Vybrat obrázek (F9)"),
                 "selectImage1");
    addPopupItem(pictureMenu, "Odstranitobrzek1", QStringLiteral("Odstranit obrázek"),
                 "Odstranitobrzek2");
    addPopupItem(pictureMenu, "Nastzeschrnky1", QStringLiteral("Načíst ze schránky"),
                 "Nastobrzekzeschrnky1");
    m_editor->setPictureMenu(pictureMenu);
}

void TForm1::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [&](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    QMenu* program = menu("Program1", QStringLiteral("Záznam"));
    addItem(program, "Add1");
    addItem(program, "Delete1");
    addItem(program, "Save1");
    addItem(program, "Pejmenovat1");
    program->addSeparator();
    addItem(program, "exit1");

    m_editMenu = menu("Edit1", QStringLiteral("Úpravy"));
    addItem(m_editMenu, "Undo1");
    m_editMenu->addSeparator();
    addItem(m_editMenu, "Addline1");
    addItem(m_editMenu, "Deleteline1");
    m_editMenu->addSeparator();
    addItem(m_editMenu, "selectImage1");
    addItem(m_editMenu, "Nastobrzekzeschrnky1");
    addItem(m_editMenu, "Odstranitobrzek2");

    QMenu* print = menu("Print1", QStringLiteral("Tisk"));
    addItem(print, "printSelected1");
    addItem(print, "printList1");
    print->addSeparator();
    addItem(print, "Printsettings1");

    QMenu* navigation = menu("Navigace1", QStringLiteral("Navigace"));
    addItem(navigation, "goTo1");
    navigation->addSeparator();
    addItem(navigation, "first1");
    addItem(navigation, "last1");
    navigation->addSeparator();
    addItem(navigation, "next1");
    addItem(navigation, "prev1");

    QMenu* tools = menu("Nstroje1", QStringLiteral("Nástroje"));
    addItem(tools, "search1");
    addItem(tools, "Najtdal1");
    tools->addSeparator();
    addItem(tools, "Zkontrolovataktualizace1");

    QAction* settings = bar->addAction(Commands::caption(Commands::of("Language1")));
    settings->setObjectName(QStringLiteral("Language1"));
    connect(settings, &QAction::triggered, this, [this] { runItem(QStringLiteral("Language1")); });
    m_actions.insert(settings->objectName(), settings);

    QMenu* help = menu("Pomoc1", QStringLiteral("Pomoc"));
    addItem(help, "Internetovstrnky1");
    addItem(help, "help1");
    help->addSeparator();
    addItem(help, "About1");
}

void TForm1::SetKeyboardShortcuts(bool classic)
{
    for (const Command& command : Commands::all()) {
        if (QAction* item = m_actions.value(QLatin1String(command.item)))
            item->setShortcut(Commands::key(command, classic, m_settings.NavigationKeys));
    }
}

bool TForm1::menuCommandWins(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    // Keypad keys (NumLock off) carry the keypad modifier; they stand for the main keys.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false;
    for (QAction* item : std::as_const(m_actions)) {
        if (item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == pressed)
            return true;
    }
    return false;
}
