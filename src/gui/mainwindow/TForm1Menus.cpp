// The main window's tool bar, menus and shortcut keys: the ways its commands are reached.
#include "mainwindow/TForm1.h"

#include "mainwindow/ControlBar.h"
#include "mainwindow/ToolIcons.h"
#include "widgets/CommandGuard.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

QToolButton* TForm1::addButton(QWidget* band, const char* name, const QString& caption,
                               const QString& hint, void (TForm1::*handler)())
{
    auto* button = new QToolButton(band);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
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
    m_newButton = addButton(byName["Panel2"], "SpeedButton4", QStringLiteral("Nový"),
                            QStringLiteral("Nový záznam (F7)"), &TForm1::Add1Click);
    m_deleteButton = addButton(byName["Panel2"], "SpeedButton6", QStringLiteral("Odstranit"),
                               QStringLiteral("Odstranit záznam (F8)"), &TForm1::SpeedButton6Click);
    m_edit2 = new QLineEdit(byName["Panel4"]);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit2->setFixedWidth(110);
    m_edit2->resize(110, m_edit2->sizeHint().height());
    m_edit2->setAcceptDrops(false);
    m_searchButton =
        addButton(byName["Panel4"], "SpeedButton14", QStringLiteral("Hledat"),
                  QStringLiteral("Vyhledat / Najít další (F3)"), &TForm1::SpeedButton14Click);
    m_searchDialogButton =
        addButton(byName["Panel4"], "SpeedButton13", QStringLiteral(">>"),
                  QStringLiteral("Pokročilé vyhledávání"), &TForm1::SpeedButton13Click);
    m_searchDialogButton->setFixedWidth(20); // fits the icon-only band too
    m_printButton =
        addButton(byName["Panel6"], "SpeedButton11", QStringLiteral("Tisknout"),
                  QStringLiteral("Tisk otevřeného záznamu (F5)"), &TForm1::printSelected1Click);
    m_saveButton = addButton(byName["Panel6"], "SpeedButton3", QStringLiteral("Uložit"),
                             QStringLiteral("Uložit záznam (F2)"), &TForm1::SpeedButton3Click);
    m_undoButton = addButton(byName["Panel6"], "SpeedButton12", QString(),
                             QStringLiteral("Vrátit změny (F11)"), &TForm1::Undo1Click);
    m_undoButton->hide();
    m_addLineButton = addButton(byName["Panel3"], "SpeedButton1", QString(),
                                QStringLiteral("Přidat řádek (Ctrl+A)"), &TForm1::Addline1Click);
    m_deleteLineButton = addButton(byName["Panel3"], "SpeedButton2", QString(),
                                   QStringLiteral("Odebrat řádek (Ctrl+D)"), &TForm1::Delete2Click);
    m_addLineButton->setFixedWidth(25);
    m_deleteLineButton->setFixedWidth(25);
    m_helpButton = addButton(byName["Panel5"], "SpeedButton10", QStringLiteral("Nápověda"),
                             QStringLiteral("Nápověda (F1)"), &TForm1::help1Click);
    m_exitButton = addButton(byName["Panel1"], "SpeedButton5", QStringLiteral("Konec"),
                             QStringLiteral("Konec (F10)"), &TForm1::SpeedButton5Click);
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

QAction* TForm1::addItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut, void (TForm1::*handler)())
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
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
    addItem(program, "Add1", QStringLiteral("Nový záznam"), Qt::Key_F7, &TForm1::Add1Click);
    addItem(program, "Delete1", QStringLiteral("Odstranit záznam"), Qt::Key_F8,
            &TForm1::SpeedButton6Click);
    addItem(program, "Save1", QStringLiteral("Uložit záznam"), Qt::Key_F2,
            &TForm1::SpeedButton3Click);
    addItem(program, "Pejmenovat1", QStringLiteral("Přejmenovat"), {}, &TForm1::Pejmenovat1Click);
    program->addSeparator();
    addItem(program, "exit1", QStringLiteral("Konec"), Qt::Key_F10, &TForm1::SpeedButton5Click);

    m_editMenu = menu("Edit1", QStringLiteral("Úpravy"));
    addItem(m_editMenu, "Undo1", QStringLiteral("Vrátit změny"), Qt::Key_F11, &TForm1::Undo1Click);
    m_editMenu->addSeparator();
    addItem(m_editMenu, "Addline1", QStringLiteral("Přidat řádek"),
            QKeySequence(Qt::CTRL | Qt::Key_A), &TForm1::Addline1Click);
    addItem(m_editMenu, "Deleteline1", QStringLiteral("Odstranit řádek"),
            QKeySequence(Qt::CTRL | Qt::Key_D), &TForm1::Delete2Click);
    m_editMenu->addSeparator();
    addItem(m_editMenu, "selectImage1", QStringLiteral("Vybrat obrázek"), Qt::Key_F9,
            &TForm1::Image1Click);
    addItem(m_editMenu, "Nastobrzekzeschrnky1", QStringLiteral("Načíst obrázek ze schránky"), {},
            &TForm1::Nastzeschrnky1Click);
    addItem(m_editMenu, "Odstranitobrzek2", QStringLiteral("Odstranit obrázek"), {},
            &TForm1::Odstranitobrzek1Click);

    QMenu* print = menu("Print1", QStringLiteral("Tisk"));
    addItem(print, "printSelected1", QStringLiteral("Vybraný záznam"), Qt::Key_F5,
            &TForm1::printSelected1Click);
    addItem(print, "printList1", QStringLiteral("Seznam všech"), {}, &TForm1::printList1Click);
    print->addSeparator();
    addItem(print, "Printsettings1", QStringLiteral("Nastavení tisku"), {},
            &TForm1::Printsettings1Click);

    QMenu* navigation = menu("Navigace1", QStringLiteral("Navigace"));
    addItem(navigation, "goTo1", QStringLiteral("Přejít na záznam č."), Qt::Key_F12,
            &TForm1::goTo1Click);
    navigation->addSeparator();
    addItem(navigation, "first1", QStringLiteral("Přejít na první"), Qt::Key_Home,
            &TForm1::first1Click);
    addItem(navigation, "last1", QStringLiteral("Přejít na poslední"), Qt::Key_End,
            &TForm1::last1Click);
    navigation->addSeparator();
    addItem(navigation, "next1", QStringLiteral("Další"), Qt::Key_PageDown,
            &TForm1::SpeedButton9Click);
    addItem(navigation, "prev1", QStringLiteral("Předchozí"), Qt::Key_PageUp,
            &TForm1::SpeedButton8Click);

    QMenu* tools = menu("Nstroje1", QStringLiteral("Nástroje"));
    addItem(tools, "search1", QStringLiteral("Vyhledávání"), {}, &TForm1::SpeedButton13Click);
    addItem(tools, "Najtdal1", QStringLiteral("Najít další"), Qt::Key_F3,
            &TForm1::SpeedButton14Click);
    tools->addSeparator();
    addItem(tools, "Zkontrolovataktualizace1", QStringLiteral("Zkontrolovat aktualizace"), {},
            &TForm1::Zkontrolovataktualizace1Click);

    QAction* settings = bar->addAction(QStringLiteral("Nastavení"));
    settings->setObjectName(QStringLiteral("Language1"));
    connect(settings, &QAction::triggered, this, guarded(this, &TForm1::Language1Click));
    m_actions.insert(settings->objectName(), settings);

    QMenu* help = menu("Pomoc1", QStringLiteral("Pomoc"));
    addItem(help, "Internetovstrnky1", QStringLiteral("Internetové stránky"), {},
            &TForm1::Label5Click);
    addItem(help, "help1", QStringLiteral("Nápověda"), Qt::Key_F1, &TForm1::help1Click);
    help->addSeparator();
    addItem(help, "About1", QStringLiteral("O Velmora"), {}, &TForm1::About1Click);
}

void TForm1::SetKeyboardShortcuts(bool classic)
{
    struct Scheme {
        const char* item;
        QKeySequence classic;
        QKeySequence standard;
    };
    const Scheme schemes[] = {
        {"Add1", Qt::Key_F7, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Delete1", Qt::Key_F8, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"Save1", Qt::Key_F2, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"exit1", Qt::Key_F10, {}},
        {"Undo1", Qt::Key_F11, {}},
        {"Addline1", QKeySequence(Qt::CTRL | Qt::Key_A),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
        {"Deleteline1", QKeySequence(Qt::CTRL | Qt::Key_D),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
        {"selectImage1", Qt::Key_F9, {}},
        {"printSelected1", Qt::Key_F5, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"search1", {}, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"goTo1", Qt::Key_F12, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"next1", Qt::Key_PageDown, QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {"prev1", Qt::Key_PageUp, QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {"first1", Qt::Key_Home, QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {"last1", Qt::Key_End, QKeySequence(Qt::CTRL | Qt::Key_End)},
    };
    for (const Scheme& s : schemes)
        m_actions.value(QLatin1String(s.item))->setShortcut(classic ? s.classic : s.standard);
    if (!m_settings.NavigationKeys) {
        for (const char* item : {"first1", "last1", "next1", "prev1"})
            m_actions.value(QLatin1String(item))->setShortcut({});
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
