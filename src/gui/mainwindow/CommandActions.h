#pragma once

#include "settings/Commands.h"

#include <QObject>

#include <array>

class QAbstractButton;
class QAction;
class QEvent;
class QMenu;
class QWidget;

// One QAction per command of the command table, made once for the main window: its caption,
// its key in the chosen scheme and whether it is enabled. The menus, the tool buttons and the
// pop-up items all run a command through its action.
class CommandActions : public QObject {
    Q_OBJECT
public:
    // The keys work in window while its menus are closed.
    explicit CommandActions(QWidget* window);

    QAction* operator[](CommandId id) const { return m_actions[std::size_t(id)]; }

    // Enables the commands that work on the open record; the controls bound to them follow.
    void setRecordOpen(bool open);
    // The keys of the classic or the standard scheme; without navigationKeys, the navigation
    // commands have none.
    void setShortcuts(bool classic, bool navigationKeys);
    bool classicShortcuts() const;
    bool navigationKeys() const;
    // Whether a key about to reach a control of the window is an enabled command's key, which
    // then wins over the control's own use of it. A line edit outside editingArea (the record's
    // table and text) keeps its select-all key.
    bool keyIsACommands(QObject* watched, QEvent* event, const QWidget* editingArea) const;

    // A button that runs the command and is enabled with it; its caption and hint stay its own.
    void bind(QAbstractButton* button, CommandId id) const;
    // An item of a pop-up menu, with a caption of its own, that runs the command and is
    // enabled with it.
    QAction* addPopupItem(QMenu* menu, const char* name, const QString& caption,
                          CommandId id) const;

signals:
    // Whether the commands on the open record are enabled now, for the controls that group
    // them (the "Úpravy" menu, the tool bar's band of line buttons).
    void recordCommandsEnabled(bool enabled);

private:
    QWidget* m_window;
    std::array<QAction*, CommandCount> m_actions{};
};
