#pragma once

#include "settings/Commands.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <optional>

class CommandActions;
class QKeyEvent;
class QMainWindow;
class QMenu;

// The main window's menu bar and pop-up menus, made of the commands' actions.
class CommandMenus : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar of window.
    CommandMenus(QMainWindow* window, const CommandActions& commands);

    // The pop-up menus of the field table and of the picture.
    QMenu* createTableMenu(QWidget* parent);
    QMenu* createPictureMenu(QWidget* parent);
    // Where the focus goes back to after a command of the bar when the control that had it is
    // gone: the record list.
    void setFocusHome(QWidget* home) { m_focusHome = home; }
    // F10 in the standard scheme does what Alt pressed and released alone does: the menu bar
    // takes the keys with its first menu highlighted. False for any other key.
    bool openMenuBarByKey(QWidget* focus, const QKeyEvent& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An item of a pop-up menu that runs a command; no name: a separator.
    struct PopupItem {
        const char* name = nullptr;
        const char* caption = nullptr; // UTF-8
        CommandId command = CommandId::Add;
    };
    QMenu* createPopupMenu(QWidget* parent, const char* name,
                           std::initializer_list<PopupItem> items);

    const CommandActions& m_commands;
    QPointer<QWidget> m_lastFocus; // of the window, the bar aside
    QPointer<QWidget> m_focusHome;
};
