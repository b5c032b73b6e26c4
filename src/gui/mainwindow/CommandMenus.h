#pragma once

#include <QHash>
#include <QObject>

#include <initializer_list>

class QAction;
class QEvent;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QWidget;

// The main window's menu bar and pop-up menus, built from the command table. Every item asks
// for the command of a menu item by its name; the keys follow the chosen scheme.
class CommandMenus : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar of window; the items' keys work while the menus are closed.
    explicit CommandMenus(QMainWindow* window);

    QAction* action(const QString& name) const { return m_actions.value(name); }
    // The pop-up menus of the field table and of the picture.
    QMenu* createTableMenu(QWidget* parent);
    QMenu* createPictureMenu(QWidget* parent);
    // Enables the items that work on the open record.
    void setRecordOpen(bool open);
    // The keys of the classic or the standard scheme; without navigationKeys, the navigation
    // items have none.
    void setShortcuts(bool classic, bool navigationKeys);
    bool classicShortcuts() const;
    bool navigationKeys() const;
    // Whether a key about to reach a control of the window is an enabled item's key, which then
    // wins over the control's own use of it.
    bool keyIsAnItems(QObject* watched, QEvent* event) const;
    // F10 in the standard scheme does what Alt pressed and released alone does: the menu bar
    // takes the keys with its first menu highlighted. False for any other key.
    bool openMenuBarByKey(QWidget* focus, const QKeyEvent& key) const;

signals:
    // An item was chosen: the command of the menu item item is to run.
    void itemTriggered(const QString& item);

private:
    // An item of a pop-up menu that runs the command of a menu item; no name: a separator.
    struct PopupItem {
        const char* name = nullptr;
        const char* caption = nullptr; // UTF-8
        const char* item = nullptr;
    };
    QMenu* createPopupMenu(QWidget* parent, const char* name,
                           std::initializer_list<PopupItem> items);
    QAction* addItem(QMenu* menu, const char* name);
    QAction* addPopupItem(QMenu* menu, const char* name, const QString& caption, const char* item);

    QMainWindow* m_window;
    QHash<QString, QAction*> m_actions;
    QMenu* m_editMenu = nullptr;
};
