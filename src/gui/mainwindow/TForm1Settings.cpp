// The settings files, the shortcut schemes and the icon-only tool bar of the main window.
#include "mainwindow/TForm1.h"

#include "mainwindow/RecordTextEdit.h"

#include "base/Error.h"
#include "dialogs/SetForm.h"
#include "mainwindow/ControlBar.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/ValueListEditor.h"
#include "printer/PrinterSetup.h"
#include "settings/FontStyle.h"
#include "settings/Settings.h"
#include "widgets/Background.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QToolButton>

namespace {

// The tool bar's bands in the order of cbar.ini.
const char* const BandOrder[] = {"Panel2", "Panel3", "Panel1", "Panel5", "Panel6", "Panel4"};

} // namespace

void TForm1::readSettings()
{
    const StoredSettings stored = SettingsFiles::readAll(m_programFolder);
    // What was read before a bad line is used, as far as it goes; the error is told after.
    if (stored.hasConfig) {
        if (stored.columnTitles)
            setColumnTitles(*stored.columnTitles);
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
        m_listB->setColumnWidth(column, stored.columnWidths[column]);

    if (stored.hasBands) {
        QVector<QPair<QWidget*, int>> lefts;
        for (int band = 0; band < stored.bandLefts.size(); ++band)
            lefts.append({m_cbar->findChild<QWidget*>(QLatin1String(BandOrder[band])),
                          stored.bandLefts[band]});
        m_cbar->placeBands(lefts);
    }

    if (stored.windowPlace) {
        // A place on no screen (another monitor, a damaged file) is no place: it is centred.
        m_placedBySettings = visibleOnAScreen(*stored.windowPlace);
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
    layout.columnWidths = {m_listB->columnWidth(0), m_listB->columnWidth(1)};
    for (const char* name : BandOrder)
        layout.bandLefts.append(m_cbar->findChild<QWidget*>(QLatin1String(name))->x());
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
    current.config.navigationKeys = !action(QStringLiteral("next1"))->shortcut().isEmpty();
    current.config.toolBarCaptions = toolBarHasCaptions();
    current.config.classicShortcuts =
        action(QStringLiteral("Add1"))->shortcut() == QKeySequence(Qt::Key_F7);
    current.font = windowFont();
    current.fontColor = m_fontColor;
    return current;
}

void TForm1::applySettings(const ChosenSettings& chosen)
{
    setColumnTitles(chosen.config.columnTitles);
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
    // Left edges within each band, measured from the end of its grip.
    const QPair<QToolButton*, int> places[] = {
        {m_newButton, 2},   {m_deleteButton, 40},  {m_printButton, 2}, {m_undoButton, 40},
        {m_saveButton, 76}, {m_searchButton, 113}, {m_helpButton, 2},  {m_exitButton, 2}};
    for (const auto& [button, left] : places) {
        button->setText(QString());
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedWidth(30);
        button->move(ControlBar::GripWidth + left, button->y());
    }
    m_searchDialogButton->move(ControlBar::GripWidth + 145, m_searchDialogButton->y());
    m_undoButton->show();
    const QPair<const char*, int> widths[] = {
        {"Panel2", 75}, {"Panel6", 110}, {"Panel4", 165}, {"Panel5", 35}, {"Panel1", 35}};
    for (const auto& [name, width] : widths)
        m_cbar->findChild<QWidget*>(QLatin1String(name))
            ->setFixedWidth(ControlBar::bandWidth(width));
    m_cbar->update();
}

bool TForm1::toolBarHasCaptions() const
{
    return m_undoButton->isHidden();
}

QString TForm1::columnTitle(int column) const
{
    return m_listB->lineModel()->title(column);
}

void TForm1::setColumnTitles(const QString& titleLine)
{
    const QStringList pieces = titleLine.split(u';');
    m_listB->lineModel()->setTitles(pieces.value(0), pieces.value(1));
    m_listB->viewport()->update();
}

void TForm1::setTabInTable(bool on)
{
    m_settings.TabInTable = on;
    m_listB->setTabInTable(on);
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
    for (QWidget* control : std::initializer_list<QWidget*>{m_list, m_previousButton, m_nextButton,
                                                            m_listB, m_memo1, m_edit2}) {
        control->setFont(font);
        QPalette palette = control->palette();
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(role, shown);
        control->setPalette(palette);
    }
}

void TForm1::Language1Click()
{
    commitPendingEdit();
    if (m_setForm)
        m_setForm->exec();
}
