#include "mainwindow/CommandMenus.h"

#include "mainwindow/CommandActions.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>

namespace {

// Draws the title that the menu bar's keys are on as highlighted as an open one: some styles
// (Fusion) highlight only the open title, so after Alt or F10 nothing showed where the keys were.
class MenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_MenuBarItem && widget && widget->hasFocus() &&
            (option->state & State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem shown = *item;
                shown.state |= State_Sunken;
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

CommandMenus::CommandMenus(QMainWindow* window, const CommandActions& commands)
    : QObject(window), m_commands(commands)
{
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto* style = new MenuBarStyle;
    style->setParent(bar);
    bar->setStyle(style);
    // A command run by Enter on the bar (a dialog) takes the window's focus with the bar still
    // holding it; when the window is active again, the bar would hold the focus unseen, its
    // keys gone, and typing would be lost. The focus goes back to the control that had it.
    connect(qApp, &QApplication::focusChanged, this, [this, bar](QWidget*, QWidget* now) {
        if (now && now != bar && now->window() == bar->window())
            m_lastFocus = now;
    });
    bar->installEventFilter(this);
    // A menu of the bar with its commands; nullopt stands for a separator.
    const auto menu = [&](const char* name, const QString& caption,
                          std::initializer_list<std::optional<CommandId>> items) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        for (const std::optional<CommandId>& item : items) {
            if (item)
                m->addAction(m_commands[*item]);
            else
                m->addSeparator();
        }
        return m;
    };
    const std::nullopt_t separator = std::nullopt;
    using enum CommandId;
    menu("Program1", QStringLiteral("Záznam"), {Add, Delete, Save, Rename, separator, Exit});
    QMenu* edit = menu("Edit1", QStringLiteral("Úpravy"),
                       {Undo, separator, AddLine, DeleteLine, separator, SelectPicture,
                        PastePicture, RemovePicture});
    connect(&m_commands, &CommandActions::recordCommandsEnabled, edit, &QWidget::setEnabled);
    menu("Print1", QStringLiteral("Tisk"), {PrintRecord, PrintList, separator, PrintSettings});
    menu("Navigace1", QStringLiteral("Navigace"),
         {GoTo, separator, First, Last, separator, Next, Previous});
    menu("Nstroje1", QStringLiteral("Nástroje"), {Search, FindNext, separator, CheckUpdates});
    bar->addAction(m_commands[Settings]); // an item of the bar itself
    menu("Pomoc1", QStringLiteral("Pomoc"), {HomePage, Help, separator, About});
}

bool CommandMenus::eventFilter(QObject* watched, QEvent* event)
{
    // The bar takes the focus for its keys (Alt, F10) with the reason MenuBarFocusReason; given
    // it back with the window, it holds it for nothing.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
        auto* bar = static_cast<QMenuBar*>(watched);
        QTimer::singleShot(0, this, [this, bar] {
            if (!bar->hasFocus() || bar->activeAction())
                return; // the bar's keys at work
            // A control gone meanwhile (the record closed by the command) leaves the focus home.
            QWidget* back = m_lastFocus && m_lastFocus->isVisible() && m_lastFocus->isEnabled()
                                ? m_lastFocus.data()
                                : m_focusHome.data();
            if (back)
                back->setFocus(Qt::ActiveWindowFocusReason);
        });
    }
    return QObject::eventFilter(watched, event);
}

QMenu* CommandMenus::createPopupMenu(QWidget* parent, const char* name,
                                     std::initializer_list<PopupItem> items)
{
    // The parent owns the menu, and each call makes a new one.
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    for (const PopupItem& item : items) {
        if (item.name)
            m_commands.addPopupItem(menu, item.name, QString::fromUtf8(item.caption), item.command);
        else
            menu->addSeparator();
    }
    return menu;
}

QMenu* CommandMenus::createTableMenu(QWidget* parent)
{
    using enum CommandId;
    return createPopupMenu(parent, "PopupMenu1",
                           {{"Add2", "Přidat řádek (Ctrl+A) ", AddLine},
                            {"Delete2", "Odstranit řádek (Ctrl+D)", DeleteLine},
                            {},
                            {"Save2", "Uložit soubor (F2)", Save}});
}

QMenu* CommandMenus::createPictureMenu(QWidget* parent)
{
    using enum CommandId;
    return createPopupMenu(parent, "PopupMenu3",
                           {{"Pidatobrzek1", "Vybrat obrázek (F9)", SelectPicture},
                            {"Odstranitobrzek1", "Odstranit obrázek", RemovePicture},
                            {"Nastzeschrnky1", "Načíst ze schránky", PastePicture}});
}

// Shift+F10 and other combinations are refused, while the keypad flag is ignored. True means that
// the Alt events have been sent.
bool CommandMenus::openMenuBarByKey(QWidget* focus, const QKeyEvent& key) const
{
    // In the classic scheme F10 is "Konec", whose shortcut has run before any key press.
    if (key.key() != Qt::Key_F10 || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // So that Enter runs "Nastavení" too, which has no menu of its own.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    // Alt is among the modifiers on the press and gone on the release, as with the real key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    // sendEvent() delivers each event before it returns, so the order holds and the events can
    // live on the stack.
    for (QKeyEvent* alt : {&override, &press, &release})
        QCoreApplication::sendEvent(focus, alt);
    return true;
}
