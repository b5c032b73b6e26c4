/*
 * Carries the program's settings between the settings files, the shared ProgramSettings and the
 * widgets that show them. At start read() pushes the stored values into the widgets. Later
 * chosen() collects the current values, and apply() shows a changed set and writes it to disk.
 * Window and column geometry goes separately through writeLayout(). Much of the state lives in the
 * widgets themselves, so the parts must exist before read() is called.
 */
#include "mainwindow/WindowSettings.h"

#include "base/Error.h"
#include "mainwindow/CommandActions.h"
#include "mainwindow/CommandBar.h"
#include "mainwindow/RecordEditor.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/RecordListPanel.h"
#include "settings/FontStyle.h"
#include "widgets/Background.h"
#include "widgets/DialogSetup.h"

#include <QLineEdit>
#include <QMainWindow>

// The settings are held by reference and the parts as plain pointers, so both must outlive this
// object.
WindowSettings::WindowSettings(const QString& programFolder, ProgramSettings& settings,
                               const Parts& parts)
    : m_programFolder(programFolder), m_settings(settings), m_parts(parts)
{
}

void WindowSettings::SetKeyboardShortcuts(bool classic)
{
    // The navigation keys come from m_settings, so a caller that changes them must do so before
    // calling this.
    m_parts.commands->setShortcuts(classic, m_settings.NavigationKeys);
}

void WindowSettings::read()
{
    const StoredSettings stored = SettingsFiles::readAll(m_programFolder);
    // What was read before a bad line is used, as far as it goes; the error is told after.
    if (stored.hasConfig) {
        if (stored.columnTitles)
            m_parts.editor->setColumnTitles(*stored.columnTitles);
        // A config file can be present without usable values here; m_settings then keeps what it
        // held, and the defaults below are not applied.
        if (const auto& config = stored.config) {
            m_settings.BackgroundColor = config->backgroundColor;
            showBackgroundColor();
            m_settings.AutoSave = config->autoSave;
            setTabInTable(config->tabInTable);
            m_settings.NavigationKeys = config->navigationKeys;
            if (!config->toolBarCaptions)
                m_parts.bar->HideToolBarCaptions();
            SetKeyboardShortcuts(config->classicShortcuts);
        }
    } else {
        const ProgramSettings defaults;
        m_settings = defaults;
        setTabInTable(defaults.TabInTable);
        showBackgroundColor();
        SetKeyboardShortcuts(false);
    }

    // Only as many columns as have a stored width are touched.
    for (int column = 0; column < stored.columnWidths.size(); ++column)
        m_parts.editor->setColumnWidth(column, stored.columnWidths[column]);

    if (stored.hasBands)
        m_parts.bar->placeStoredBands(stored.bandLefts);

    if (stored.windowPlace) {
        // A place on no screen (another monitor, a damaged file) is no place: it is centred.
        QMainWindow* window = m_parts.window;
        m_placedWindow = visibleOnAScreen(*stored.windowPlace, window->width());
        if (m_placedWindow)
            window->move(*stored.windowPlace);
        // Maximizing does not depend on the place being visible, but it is skipped when no place
        // was stored.
        if (stored.maximized.value_or(false))
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
    }

    if (stored.hasFont) {
        // Starts from the list's present font, so a size, face, style or colour that is not stored
        // keeps its current value. A size of 0 or less counts as not stored.
        QFont chosen = font();
        int32_t color = m_fontColor;
        if (stored.fontSize.value_or(0) > 0)
            chosen.setPointSize(*stored.fontSize);
        if (stored.fontFace)
            chosen.setFamily(*stored.fontFace);
        if (stored.fontColor)
            color = *stored.fontColor;
        if (stored.fontStyle)
            setFontStyle(chosen, *stored.fontStyle);
        setFont(chosen, color);
    }

    // Thrown last, so a caller that catches it has a window already set up with everything that
    // could be read.
    if (!stored.error.isEmpty())
        throw VelmoraError(stored.error);
}

void WindowSettings::writeLayout() const
{
    LayoutSettings layout;
    layout.columnWidths = {m_parts.editor->columnWidth(0), m_parts.editor->columnWidth(1)};
    layout.bandLefts = m_parts.bar->bandLefts();
    // pos() includes the window frame, as does the move() in read(), so the window does not drift
    // from one start to the next.
    layout.windowPlace = m_parts.window->pos();
    layout.maximized = m_parts.window->isMaximized();
    SettingsFiles::writeLayout(m_programFolder, layout);
}

ChosenSettings WindowSettings::chosen() const
{
    ChosenSettings current;
    // Both titles travel as one string, "first;second", the form apply() hands back to
    // setColumnTitles().
    current.config.columnTitles =
        m_parts.editor->columnTitle(0) + u';' + m_parts.editor->columnTitle(1);
    current.config.backgroundColor = m_settings.BackgroundColor;
    current.config.autoSave = m_settings.AutoSave;
    current.config.tabInTable = m_settings.TabInTable;
    // The navigation keys and the captions as they are in this run.
    current.config.navigationKeys = m_parts.commands->navigationKeys();
    current.config.toolBarCaptions = m_parts.bar->hasCaptions();
    current.config.classicShortcuts = m_parts.commands->classicShortcuts();
    current.font = font();
    current.fontColor = m_fontColor;
    return current;
}

void WindowSettings::apply(const ChosenSettings& chosen)
{
    m_parts.editor->setColumnTitles(chosen.config.columnTitles);
    m_settings.BackgroundColor = chosen.config.backgroundColor;
    showBackgroundColor();
    SettingsFiles::writeConfig(m_programFolder, chosen.config);
    m_settings.AutoSave = chosen.config.autoSave;
    setTabInTable(chosen.config.tabInTable);
    // The navigation keys and the captions come back only with the next start.
    if (!chosen.config.toolBarCaptions)
        m_parts.bar->HideToolBarCaptions();
    // m_settings.NavigationKeys was not updated from the chosen settings, so the shortcuts are set
    // again with this run's keys while the file already holds the new ones.
    SetKeyboardShortcuts(chosen.config.classicShortcuts);

    setFont(chosen.font, chosen.fontColor);
    // A font sized in pixels reports a point size of -1, which read() would ignore. QFontInfo
    // gives the size really used, rounded to a whole number: 10.5 is stored as 11.
    const QFontInfo shown(chosen.font);
    SettingsFiles::writeFont(m_programFolder, {qRound(shown.pointSizeF()), chosen.font.family(),
                                               chosen.fontColor, fontStyle(chosen.font)});
}

void WindowSettings::setTabInTable(bool on)
{
    m_settings.TabInTable = on;
    m_parts.editor->setTabInTable(on);
}

void WindowSettings::showBackgroundColor()
{
    applyBackgroundColor(m_parts.window, m_settings.BackgroundColor);
}

QFont WindowSettings::font() const
{
    // The list's font stands for all the controls that setFont() changes, so no separate copy is
    // kept.
    return m_parts.list->list()->font();
}

void WindowSettings::setFont(const QFont& font, int32_t color)
{
    // Kept as the Windows number, so that chosen() returns it unconverted; the QColor serves only
    // for display.
    m_fontColor = color;
    const QColor shown = colorFromWindows(color);
    // The controls that show the window's font; the others keep their own.
    m_parts.list->setListFont(font, shown);
    showInFont(m_parts.bar->quickSearch(), font, shown);
    m_parts.editor->setEditorFont(font, shown);
}
