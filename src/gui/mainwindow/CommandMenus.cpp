#include "mainwindow/CommandMenus.h"

#include "settings/Commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

CommandMenus::CommandMenus(QMainWindow* window) : QObject(window), m_window(window)
{
    QMenuBar* bar = window->menuBar();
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
    connect(settings, &QAction::triggered, this,
            [this] { emit itemTriggered(QStringLiteral("Language1")); });
    m_actions.insert(settings->objectName(), settings);

    QMenu* help = menu("Pomoc1", QStringLiteral("Pomoc"));
    addItem(help, "Internetovstrnky1");
    addItem(help, "help1");
    help->addSeparator();
    addItem(help, "About1");
}

QAction* CommandMenus::addItem(QMenu* menu, const char* name)
{
    const Command& command = Commands::of(name);
    QAction* item = menu->addAction(Commands::caption(command));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(command.classic); // until the settings choose the scheme
    item->setShortcutContext(Qt::WindowShortcut);
    connect(item, &QAction::triggered, this,
            [this, item] { emit itemTriggered(item->objectName()); });
    m_actions.insert(item->objectName(), item);
    m_window->addAction(item); // keeps its shortcut working while the menu is closed
    return item;
}

QAction* CommandMenus::addPopupItem(QMenu* menu, const char* name, const QString& caption,
                                    const char* item)
{
    QAction* popupItem = menu->addAction(caption);
    popupItem->setObjectName(QString::fromLatin1(name));
    const QString command = QString::fromLatin1(item);
    connect(popupItem, &QAction::triggered, this, [this, command] { emit itemTriggered(command); });
    m_actions.insert(popupItem->objectName(), popupItem);
    return popupItem;
}

QMenu* CommandMenus::createPopupMenu(QWidget* parent, const char* name,
                                     std::initializer_list<PopupItem> items)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    for (const PopupItem& item : items) {
        if (!item.name) {
            menu->addSeparator();
            continue;
        }
        addPopupItem(menu, item.name, QString::fromUtf8(item.caption), item.item);
    }
    return menu;
}

QMenu* CommandMenus::createTableMenu(QWidget* parent)
{
    return createPopupMenu(parent, "PopupMenu1",
                           {{"Add2", "Přidat řádek (Ctrl+A) ", "Addline1"},
                            {"Delete2", "Odstranit řádek (Ctrl+D)", "Deleteline1"},
                            {},
                            {"Save2", "Uložit soubor (F2)", "Save1"}});
}

QMenu* CommandMenus::createPictureMenu(QWidget* parent)
{
    return createPopupMenu(parent, "PopupMenu3",
                           {{"Pidatobrzek1", "Vybrat obrázek (F9)", "selectImage1"},
                            {"Odstranitobrzek1", "Odstranit obrázek", "Odstranitobrzek2"},
                            {"Nastzeschrnky1", "Načíst ze schránky", "Nastobrzekzeschrnky1"}});
}

void CommandMenus::setRecordOpen(bool open)
{
    m_editMenu->setEnabled(open);
    for (QAction* item : m_editMenu->actions())
        item->setEnabled(open);
    for (const char* name : {"Save1", "Pejmenovat1", "Delete1", "printSelected1"})
        action(QString::fromLatin1(name))->setEnabled(open);
}

void CommandMenus::setShortcuts(bool classic, bool navigationKeys)
{
    for (const Command& command : Commands::all()) {
        if (QAction* item = m_actions.value(QLatin1String(command.item)))
            item->setShortcut(Commands::key(command, classic, navigationKeys));
    }
}

bool CommandMenus::classicShortcuts() const
{
    return action(QStringLiteral("Add1"))->shortcut() == QKeySequence(Qt::Key_F7);
}

bool CommandMenus::navigationKeys() const
{
    return !action(QStringLiteral("next1"))->shortcut().isEmpty();
}

bool CommandMenus::keyIsAnItems(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    // Keypad keys (NumLock off) carry the keypad modifier; they stand for the main keys.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    for (QAction* item : std::as_const(m_actions)) {
        if (item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == pressed)
            return true;
    }
    return false;
}

bool CommandMenus::openMenuBarByKey(QWidget* focus, const QKeyEvent& key) const
{
    // In the classic scheme F10 is "Konec", whose shortcut has run before any key press.
    if (key.key() != Qt::Key_F10 || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // So that Enter runs "Nastavení" too, which has no menu of its own.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    for (QKeyEvent* alt : {&override, &press, &release})
        QCoreApplication::sendEvent(focus, alt);
    return true;
}
