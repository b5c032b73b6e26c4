// The settings files, the shortcut schemes and the icon-only tool bar of the main window.
#include "mainwindow/TForm1.h"

#include "dialogs/SetForm.h"
#include "mainwindow/ControlBar.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/ValueListEditor.h"
#include "printer/PrinterSetup.h"
#include "settings/FontStyle.h"
#include "settings/SettingsFiles.h"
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

constexpr int32_t InitialBackground = 16382457;

} // namespace

QString TForm1::settingsPath(const char* name) const
{
    return m_programFolder + QLatin1String(name);
}

void TForm1::readSettings()
{
    using namespace SettingsFiles;
    LineReader config(settingsPath(Config));
    if (config.exists()) {
        setColumnTitles(config.line());
        m_settings.BackgroundColor = config.number(0); // black when the file ends before it
        showBackgroundColor();
        m_settings.AutoSave = config.line() == QLatin1String("1");
        setTabInTable(config.line() == QLatin1String("1"));
        m_settings.NavigationKeys = config.line() != QLatin1String("0");
        if (config.line() == QLatin1String("0"))
            HideToolBarCaptions();
        SetKeyboardShortcuts(config.line() != QLatin1String("0"));
    } else {
        m_settings.AutoSave = true;
        m_settings.NavigationKeys = true;
        setTabInTable(true);
        m_settings.BackgroundColor = InitialBackground;
        showBackgroundColor();
        SetKeyboardShortcuts(false);
    }

    LineReader widths(settingsPath(ColumnWidths));
    // The table has two columns; further lines are not for it.
    for (int column = 0; column < 2 && !widths.atEnd(); ++column)
        m_listB->setColumnWidth(column, widths.number());

    LineReader bands(settingsPath(Bands));
    if (bands.exists()) {
        QVector<QPair<QWidget*, int>> lefts;
        // What was read before a bad line stays, as with every setting.
        struct Place {
            ControlBar* bar;
            QVector<QPair<QWidget*, int>>& lefts;
            ~Place() { bar->placeBands(lefts); }
        } place{m_cbar, lefts};
        for (const char* name : BandOrder) {
            auto* band = m_cbar->findChild<QWidget*>(QLatin1String(name));
            lefts.append({band, bands.number()});
        }
    }

    LineReader place(settingsPath(WindowPlace));
    if (place.exists()) {
        const int left = place.number();
        const int top = place.number();
        // A place on no screen (another monitor, a damaged file) is no place: it is centred.
        m_placedBySettings = visibleOnAScreen(QPoint(left, top));
        if (m_placedBySettings)
            move(left, top);
        if (place.line() == QLatin1String("1"))
            setWindowState(windowState() | Qt::WindowMaximized);
    }

    LineReader font(settingsPath(SettingsFiles::Font));
    if (font.exists()) {
        QFont chosen = windowFont();
        int32_t color = m_fontColor;
        struct Apply {
            TForm1* window;
            QFont& font;
            int32_t& color;
            ~Apply() { window->setWindowFont(font, color); }
        } apply{this, chosen, color};
        const int size = font.number();
        if (size > 0)
            chosen.setPointSize(size);
        chosen.setFamily(font.line());
        color = font.number();
        setFontStyle(chosen, TextToFlags(font.line()));
    }
}

void TForm1::writeLayoutFiles()
{
    using namespace SettingsFiles;
    writeLines(settingsPath(ColumnWidths), {QString::number(m_listB->columnWidth(0)),
                                            QString::number(m_listB->columnWidth(1))});
    QStringList lefts;
    for (const char* name : BandOrder)
        lefts.append(QString::number(m_cbar->findChild<QWidget*>(QLatin1String(name))->x()));
    writeLines(settingsPath(Bands), lefts);
    writeLines(settingsPath(WindowPlace), {QString::number(x()), QString::number(y()),
                                           QLatin1String(isMaximized() ? "1" : "0")});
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
    return m_listB->lines()->title(column);
}

void TForm1::setColumnTitles(const QString& titleLine)
{
    const QStringList pieces = titleLine.split(u';');
    m_listB->lines()->setTitles(pieces.value(0), pieces.value(1));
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
