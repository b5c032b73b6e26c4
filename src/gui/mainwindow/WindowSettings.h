#pragma once

#include "settings/Settings.h"

#include <QFont>
#include <QString>

class CommandBar;
class CommandActions;
class QMainWindow;
class RecordEditor;
class RecordListPanel;

// The settings files as the main window shows them: read into its parts at start, handed to and
// taken back from the settings dialog, the layout written back at every end.
class WindowSettings {
public:
    struct Parts {
        QMainWindow* window;
        CommandBar* bar;
        CommandActions* commands;
        RecordEditor* editor;
        RecordListPanel* list;
    };
    WindowSettings(const QString& programFolder, ProgramSettings& settings, const Parts& parts);

    // Reads the settings files into the parts. What was read before a bad line is used; then
    // VelmoraError tells the line.
    void read();
    // Whether read() put the window where the layout file had it.
    bool placedWindow() const { return m_placedWindow; }
    void writeLayout() const;
    // The settings as the window works by them now, and applying (and writing) chosen ones.
    ChosenSettings chosen() const;
    void apply(const ChosenSettings& chosen);

    void SetKeyboardShortcuts(bool classic);
    void setTabInTable(bool on);
    // The font of the list, the table, the text and the quick search; its colour is a Windows
    // colour number.
    QFont font() const;
    void setFont(const QFont& font, int32_t color);

private:
    void showBackgroundColor();

    QString m_programFolder;
    ProgramSettings& m_settings;
    Parts m_parts;
    int32_t m_fontColor = int32_t(0xFF000008); // the system's window-text colour
    bool m_placedWindow = false;
};
