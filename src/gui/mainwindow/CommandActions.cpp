#include "mainwindow/CommandActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// The commands that need an open record.
constexpr CommandId RecordCommands[] = {
    CommandId::Delete,        CommandId::Save,         CommandId::Rename,
    CommandId::Undo,          CommandId::AddLine,      CommandId::DeleteLine,
    CommandId::SelectPicture, CommandId::PastePicture, CommandId::RemovePicture,
    CommandId::PrintRecord,
};

} // namespace

CommandActions::CommandActions(QWidget* window) : QObject(window), m_window(window)
{
    for (const Command& command : Commands::all()) {
        auto* action = new QAction(Commands::caption(command), this);
        action->setObjectName(QString::fromLatin1(command.item));
        action->setShortcut(command.classic); // until the settings choose the scheme
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action); // keeps its key working while the menus are closed
        m_actions[std::size_t(command.id)] = action;
    }
}

void CommandActions::setRecordOpen(bool open)
{
    for (CommandId id : RecordCommands)
        (*this)[id]->setEnabled(open);
    emit recordCommandsEnabled(open);
}

void CommandActions::setShortcuts(bool classic, bool navigationKeys)
{
    for (const Command& command : Commands::all())
        (*this)[command.id]->setShortcut(Commands::key(command, classic, navigationKeys));
}

bool CommandActions::classicShortcuts() const
{
    // No flag is kept: F7 on Add is the mark of the classic scheme, so if that key changes in the
    // table it has to change here too.
    return (*this)[CommandId::Add]->shortcut() == QKeySequence(Qt::Key_F7);
}

bool CommandActions::navigationKeys() const
{
    return !(*this)[CommandId::Next]->shortcut().isEmpty();
}

bool CommandActions::keyIsACommands(QObject* watched, QEvent* event,
                                    const QWidget* editingArea) const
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
    if (key->matches(QKeySequence::SelectAll) && qobject_cast<QLineEdit*>(widget) &&
        !editingArea->isAncestorOf(widget))
        return false;
    for (QAction* action : m_actions) {
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    }
    return false;
}

void CommandActions::bind(QAbstractButton* button, CommandId id) const
{
    QAction* action = (*this)[id];
    connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    // enabledChanged tells only of later changes, so the present state is copied once.
    button->setEnabled(action->isEnabled());
}

QAction* CommandActions::addPopupItem(QMenu* menu, const char* name, const QString& caption,
                                      CommandId id) const
{
    QAction* action = (*this)[id];
    // The item is an action of its own because its caption differs; it gets no shortcut, since one
    // key on two actions is ambiguous to Qt.
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
    item->setEnabled(action->isEnabled());
    return item;
}
