#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

// The background colour of the windows when config.ini does not name one (Windows BGR).
inline constexpr int32_t DefaultBackgroundColor = 16382457;

// The settings that the program works by; the defaults are those used when config.ini is
// missing.
struct ProgramSettings {
    bool AutoSave = true;
    bool TabInTable = true;
    bool NavigationKeys = true;
    int32_t BackgroundColor = DefaultBackgroundColor;
};

// config.ini, a line each: what the settings dialog applies.
struct ConfigSettings {
    QString columnTitles; // the table's two column titles, separated by ';'
    int32_t backgroundColor = DefaultBackgroundColor;
    bool autoSave = true;
    bool tabInTable = true;
    bool navigationKeys = true;
    bool toolBarCaptions = true;
    bool classicShortcuts = false;
};

// font.ini, a line each: the font of the list, the table and the text.
struct FontSettings {
    int32_t pointSize = 0;
    QString face;
    int32_t color = 0;  // Windows BGR, or a system colour
    unsigned style = 0; // as TextToFlags gives it
};

// What the settings dialog shows and applies: config.ini's lines as the window works by them
// now (the navigation keys and the captions as they are in this run), and the window's font.
struct ChosenSettings {
    ConfigSettings config;
    QFont font;
    int32_t fontColor = 0;
};

// The window's layout, written at exit: colw.ini, cbar.ini and winpos.ini.
struct LayoutSettings {
    QVector<int32_t> columnWidths; // the table's two columns
    QVector<int32_t> bandLefts;    // the tool bar's bands in the order of cbar.ini
    QPoint windowPlace;
    bool maximized = false;
};

// The five settings files as read. A file that is missing gives nothing; a file that breaks off
// at a bad line gives what was read before it, and the reading stops there with the error.
struct StoredSettings {
    bool hasConfig = false;
    std::optional<QString> columnTitles;
    // All present or none: after the colour, config.ini's lines cannot be bad.
    std::optional<ConfigSettings> config;

    QVector<int32_t> columnWidths; // at most two

    bool hasBands = false;
    QVector<int32_t> bandLefts; // at most six

    std::optional<QPoint> windowPlace;
    std::optional<bool> maximized;

    bool hasFont = false;
    std::optional<int32_t> fontSize;
    std::optional<QString> fontFace;
    std::optional<int32_t> fontColor;
    std::optional<unsigned> fontStyle;

    // Why the reading stopped: the file and its line; empty when every file was read.
    QString error;
};

namespace SettingsFiles {

// Reads config.ini, colw.ini, cbar.ini, winpos.ini and font.ini of programFolder (ending in
// '/'), in that order, up to the first bad line.
StoredSettings readAll(const QString& programFolder);

// Each writes its files whole; throws VelmoraError naming the file.
void writeConfig(const QString& programFolder, const ConfigSettings& config);
void writeFont(const QString& programFolder, const FontSettings& font);
void writeLayout(const QString& programFolder, const LayoutSettings& layout);

} // namespace SettingsFiles
