#pragma once

#include "mainwindow/ControlBar.h"
#include "settings/Commands.h"

#include <QHash>
#include <QVector>

class CommandActions;
class QLineEdit;
class QToolButton;

// The tool bar (CBar): bands of command buttons and the quick-search box Edit2. A button runs
// its command and is enabled with it; Enter and a double click in Edit2 run "Najít další", for
// the quick search, while Esc empties it.
class CommandBar : public ControlBar {
    Q_OBJECT
public:
    explicit CommandBar(const CommandActions& commands, QWidget* parent = nullptr);

    QLineEdit* quickSearch() const { return m_edit2; }
    // Makes the band of the line buttons as wide as its two buttons plus 4 pixels.
    void fitLineBand();
    // The icon-only layout; the captions come back only with the next start.
    void HideToolBarCaptions();
    bool hasCaptions() const;
    // The bands' left edges in the order that the layout file keeps.
    QVector<int> bandLefts() const;
    // Places the bands at left edges read from the layout file; a missing one stays.
    void placeStoredBands(const QVector<int>& lefts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(QWidget* band, const char* name, const QString& caption,
                           CommandId command);
    QToolButton* button(const char* name) const { return m_buttons.value(QLatin1String(name)); }
    QWidget* band(const char* name) const;

    const CommandActions& m_commands;
    QHash<QString, QToolButton*> m_buttons; // by objectName
    QLineEdit* m_edit2 = nullptr;
};
