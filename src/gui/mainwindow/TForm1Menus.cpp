// The main window's tool bar, menus and shortcut keys: the ways its commands are reached.
#include "mainwindow/TForm1.h"

#include "mainwindow/ControlBar.h"
#include "mainwindow/ToolIcons.h"
#include "settings/Commands.h"
#include "widgets/CommandGuard.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

QToolButton* TForm1::addButton(QWidget* band, const char* name, const QString& caption,
                               const char* item, void (TForm1::*handler)())
{
    auto* button = new QToolButton(band);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(Commands::toolTip(Commands::of(item)));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    button->setFixedHeight(30);
    button->resize(button->sizeHint().width(), 30);
    if (handler)
        connect(button, &QToolButton::clicked, this, guarded(this, handler));
    return button;
}

void TForm1::createToolBar()
{
    m_cbar = new ControlBar(this);
    m_cbar->setObjectName(QStringLiteral("CBar"));
    m_cbar->setFixedHeight(38);
    m_cbar->setToolTipDuration(-1);

    // Panel widths: at their designed left edges the bands lie 2 pixels apart and the last one
    // ends at the window's right edge. Panel3 is made as wide as its buttons at start.
    struct Band {
        const char* name;
        int left;
        int panelWidth;
    };
    const Band bands[] = {{"Panel2", 11, 161}, {"Panel4", 182, 203}, {"Panel6", 395, 158},
                          {"Panel3", 563, 56}, {"Panel5", 629, 89},  {"Panel1", 728, 57}};
    QHash<QString, QWidget*> byName;
    for (const Band& b : bands) {
        auto* band = new QWidget(m_cbar);
        band->setObjectName(QString::fromLatin1(b.name));
        band->setFixedSize(ControlBar::bandWidth(b.panelWidth), 34);
        byName.insert(band->objectName(), band);
    }
    m_newButton = addButton(byName["Panel2"], "SpeedButton4", QStringLiteral("Nový"), "Add1",
                            &TForm1::Add1Click);
    m_deleteButton = addButton(byName["Panel2"], "SpeedButton6", QStringLiteral("Odstranit"),
                               "Delete1", &TForm1::SpeedButton6Click);
    m_edit2 = new QLineEdit(byName["Panel4"]);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit2->setAccessibleName(QStringLiteral("Rychlé hledání"));
    m_edit2->setFixedWidth(110);
    m_edit2->resize(110, m_edit2->sizeHint().height());
    m_edit2->setAcceptDrops(false);
    m_searchButton = addButton(byName["Panel4"], "SpeedButton14", QStringLiteral("Hledat"),
                               "Najtdal1", &TForm1::SpeedButton14Click);
    m_searchDialogButton = addButton(byName["Panel4"], "SpeedButton13", QStringLiteral(">>"),
                                     "search1", &TForm1::SpeedButton13Click);
    m_searchDialogButton->setFixedWidth(20); // fits the icon-only band too
    m_printButton = addButton(byName["Panel6"], "SpeedButton11", QStringLiteral("Tisknout"),
                              "printSelected1", &TForm1::printSelected1Click);
    m_saveButton = addButton(byName["Panel6"], "SpeedButton3", QStringLiteral("Uložit"), "Save1",
                             &TForm1::SpeedButton3Click);
    m_undoButton =
        addButton(byName["Panel6"], "SpeedButton12", QString(), "Undo1", &TForm1::Undo1Click);
    m_undoButton->hide();
    m_addLineButton =
        addButton(byName["Panel3"], "SpeedButton1", QString(), "Addline1", &TForm1::Addline1Click);
    m_deleteLineButton = addButton(byName["Panel3"], "SpeedButton2", QString(), "Deleteline1",
                                   &TForm1::Delete2Click);
    m_addLineButton->setFixedWidth(25);
    m_deleteLineButton->setFixedWidth(25);
    m_helpButton = addButton(byName["Panel5"], "SpeedButton10", QStringLiteral("Nápověda"), "help1",
                             &TForm1::help1Click);
    m_exitButton = addButton(byName["Panel1"], "SpeedButton5", QStringLiteral("Konec"), "exit1",
                             &TForm1::SpeedButton5Click);
    m_panel3 = byName["Panel3"];
    const QPair<QToolButton*, ToolIcon> icons[] = {
        {m_newButton, ToolIcon::New},         {m_deleteButton, ToolIcon::Delete},
        {m_printButton, ToolIcon::Print},     {m_undoButton, ToolIcon::Undo},
        {m_saveButton, ToolIcon::Save},       {m_searchButton, ToolIcon::Search},
        {m_helpButton, ToolIcon::Help},       {m_exitButton, ToolIcon::Exit},
        {m_addLineButton, ToolIcon::AddLine}, {m_deleteLineButton, ToolIcon::DeleteLine}};
    for (const auto& [button, icon] : icons)
        button->setIcon(toolIcon(icon));
    for (const Band& b : bands) {
        QWidget* band = byName[QString::fromLatin1(b.name)];
        // The band's controls side by side after its grip; placed by hand, so that the icon-only
        // layout can put each at its own place.
        int left = ControlBar::GripWidth;
        for (QWidget* control : band->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            control->move(left, (band->height() - control->height()) / 2);
            left += control->width() + 1;
        }
        m_cbar->addBand(band, b.left);
    }
}

QAction* TForm1::addItem(QMenu* menu, const char* name, void (TForm1::*handler)())
{
    const Command& command = Commands::of(name);
    QAction* item = menu->addAction(Commands::caption(command));
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(command.classic); // until the settings choose the scheme
    item->setShortcutContext(Qt::WindowShortcut);
    if (handler)
        connect(item, &QAction::triggered, this, guarded(this, handler));
    m_actions.insert(item->objectName(), item);
    addAction(item); // keeps its shortcut working while the menu is closed
    return item;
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
    addItem(program, "Add1", &TForm1::Add1Click);
    addItem(program, "Delete1", &TForm1::SpeedButton6Click);
    addItem(program, "Save1", &TForm1::SpeedButton3Click);
    addItem(program, "Pejmenovat1", &TForm1::Pejmenovat1Click);
    program->addSeparator();
    addItem(program, "exit1", &TForm1::SpeedButton5Click);

    m_editMenu = menu("Edit1", QStringLiteral("Úpravy"));
    addItem(m_editMenu, "Undo1", &TForm1::Undo1Click);
    m_editMenu->addSeparator();
    addItem(m_editMenu, "Addline1", &TForm1::Addline1Click);
    addItem(m_editMenu, "Deleteline1", &TForm1::Delete2Click);
    m_editMenu->addSeparator();
    addItem(m_editMenu, "selectImage1", &TForm1::Image1Click);
    addItem(m_editMenu, "Nastobrzekzeschrnky1", &TForm1::Nastzeschrnky1Click);
    addItem(m_editMenu, "Odstranitobrzek2", &TForm1::Odstranitobrzek1Click);

    QMenu* print = menu("Print1", QStringLiteral("Tisk"));
    addItem(print, "printSelected1", &TForm1::printSelected1Click);
    addItem(print, "printList1", &TForm1::printList1Click);
    print->addSeparator();
    addItem(print, "Printsettings1", &TForm1::Printsettings1Click);

    QMenu* navigation = menu("Navigace1", QStringLiteral("Navigace"));
    addItem(navigation, "goTo1", &TForm1::goTo1Click);
    navigation->addSeparator();
    addItem(navigation, "first1", &TForm1::first1Click);
    addItem(navigation, "last1", &TForm1::last1Click);
    navigation->addSeparator();
    addItem(navigation, "next1", &TForm1::SpeedButton9Click);
    addItem(navigation, "prev1", &TForm1::SpeedButton8Click);

    QMenu* tools = menu("Nstroje1", QStringLiteral("Nástroje"));
    addItem(tools, "search1", &TForm1::SpeedButton13Click);
    addItem(tools, "Najtdal1", &TForm1::SpeedButton14Click);
    tools->addSeparator();
    addItem(tools, "Zkontrolovataktualizace1", &TForm1::Zkontrolovataktualizace1Click);

    QAction* settings = bar->addAction(Commands::caption(Commands::of("Language1")));
    settings->setObjectName(QStringLiteral("Language1"));
    connect(settings, &QAction::triggered, this, guarded(this, &TForm1::Language1Click));
    m_actions.insert(settings->objectName(), settings);

    QMenu* help = menu("Pomoc1", QStringLiteral("Pomoc"));
    addItem(help, "Internetovstrnky1", &TForm1::Label5Click);
    addItem(help, "help1", &TForm1::help1Click);
    help->addSeparator();
    addItem(help, "About1", &TForm1::About1Click);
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
