// The settings files, the shortcut schemes and the icon-only tool bar of the main window.
#include "mainwindow/TForm1.h"

#include "base/Error.h"
#include "dialogs/SetForm.h"
#include "mainwindow/CommandBar.h"
#include "mainwindow/CommandMenus.h"
#include "mainwindow/RecordEditor.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/RecordListPanel.h"
#include "printer/PrinterSetup.h"
#include "settings/FontStyle.h"
#include "settings/Settings.h"
#include "widgets/Background.h"
#include "widgets/DialogSetup.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QScreen>

void TForm1::readSettings()
{
    const StoredSettings stored = SettingsFiles::readAll(m_programFolder);
    // What was read before a bad line is used, as far as it goes; the error is told after.
    if (stored.hasConfig) {
        if (stored.columnTitles)
            m_editor->setColumnTitles(*stored.columnTitles);
        if (const auto& config = stored.config) {
            m_settings.BackgroundColor = config->backgroundColor;
            showBackgroundColor();
            m_settings.AutoSave = config->autoSave;
            setTabInTable(config->tabInTable);
            m_settings.NavigationKeys = config->navigationKeys;
            if (!config->toolBarCaptions)
                HideToolBarCaptions();
            SetKeyboardShortcuts(config->classicShortcuts);
        }
    } else {
        const ProgramSettings defaults;
        m_settings = defaults;
        setTabInTable(defaults.TabInTable);
        showBackgroundColor();
        SetKeyboardShortcuts(false);
    }

    for (int column = 0; column < stored.columnWidths.size(); ++column)
        m_editor->setColumnWidth(column, stored.columnWidths[column]);

    if (stored.hasBands)
        m_cbar->placeStoredBands(stored.bandLefts);

    if (stored.windowPlace) {
        // A place on no screen (another monitor, a damaged file) is no place: it is centred.
        m_placedBySettings = visibleOnAScreen(*stored.windowPlace, width());
        if (m_placedBySettings)
            move(*stored.windowPlace);
        if (stored.maximized.value_or(false))
            setWindowState(windowState() | Qt::WindowMaximized);
    }

    if (stored.hasFont) {
        QFont chosen = windowFont();
        int32_t color = m_fontColor;
        if (stored.fontSize.value_or(0) > 0)
            chosen.setPointSize(*stored.fontSize);
        if (stored.fontFace)
            chosen.setFamily(*stored.fontFace);
        if (stored.fontColor)
            color = *stored.fontColor;
        if (stored.fontStyle)
            setFontStyle(chosen, *stored.fontStyle);
        setWindowFont(chosen, color);
    }

    if (!stored.error.isEmpty())
        throw VelmoraError(stored.error);
}

void TForm1::writeLayoutFiles()
{
    LayoutSettings layout;
    layout.columnWidths = {m_editor->columnWidth(0), m_editor->columnWidth(1)};
    layout.bandLefts = m_cbar->bandLefts();
    layout.windowPlace = pos();
    layout.maximized = isMaximized();
    SettingsFiles::writeLayout(m_programFolder, layout);
}

ChosenSettings TForm1::chosenSettings() const
{
    ChosenSettings current;
    current.config.columnTitles = columnTitle(0) + u';' + columnTitle(1);
    current.config.backgroundColor = m_settings.BackgroundColor;
    current.config.autoSave = m_settings.AutoSave;
    current.config.tabInTable = m_settings.TabInTable;
    // The navigation keys and the captions as they are in this run.
    current.config.navigationKeys = m_menus->navigationKeys();
    current.config.toolBarCaptions = toolBarHasCaptions();
    current.config.classicShortcuts = m_menus->classicShortcuts();
    current.font = windowFont();
    current.fontColor = m_fontColor;
    return current;
}

void TForm1::applySettings(const ChosenSettings& chosen)
{
    m_editor->setColumnTitles(chosen.config.columnTitles);
    m_settings.BackgroundColor = chosen.config.backgroundColor;
    showBackgroundColor();
    SettingsFiles::writeConfig(m_programFolder, chosen.config);
    m_settings.AutoSave = chosen.config.autoSave;
    setTabInTable(chosen.config.tabInTable);
    // The navigation keys and the captions come back only with the next start.
    if (!chosen.config.toolBarCaptions)
        HideToolBarCaptions();
    SetKeyboardShortcuts(chosen.config.classicShortcuts);

    setWindowFont(chosen.font, chosen.fontColor);
    const QFontInfo shown(chosen.font);
    SettingsFiles::writeFont(m_programFolder, {qRound(shown.pointSizeF()), chosen.font.family(),
                                               chosen.fontColor, fontStyle(chosen.font)});
}

void TForm1::HideToolBarCaptions()
{
    m_cbar->hideCaptions();
}

bool TForm1::toolBarHasCaptions() const
{
    return m_cbar->hasCaptions();
}

QString TForm1::columnTitle(int column) const
{
    return m_editor->columnTitle(column);
}

void TForm1::setTabInTable(bool on)
{
    m_settings.TabInTable = on;
    m_editor->setTabInTable(on);
}

void TForm1::showBackgroundColor()
{
    applyBackgroundColor(this, m_settings.BackgroundColor);
}

QFont TForm1::windowFont() const
{
    return m_list->font();
}

void TForm1::setWindowFont(const QFont& font, int32_t color)
{
    m_fontColor = color;
    const QColor shown = colorFromWindows(color);
    // The controls that show the window's font; the others keep their own.
    m_listPanel->setListFont(font, shown);
    showInFont(quickSearch(), font, shown);
    m_editor->setEditorFont(font, shown);
}

void TForm1::Language1Click()
{
    m_editor->commitPendingEdit();
    if (m_setForm)
        m_setForm->exec();
}
