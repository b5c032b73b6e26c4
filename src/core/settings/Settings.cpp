/*
 * Moves settings between the program's structures and five ini files, one value per line. The
 * lines carry no names, so each reader and its writer must keep the same order. readAll passes one
 * StoredSettings through the readers, which fill it as they go, so an error part way keeps what
 * was stored. The writers' errors go on to the caller.
 */
#include "settings/Settings.h"

#include "base/Error.h"
#include "settings/FontStyle.h"
#include "settings/SettingsFiles.h"

namespace SettingsFiles {

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void readConfig(const QString& folder, StoredSettings& stored)
{
    LineReader config(folder + QLatin1String(Config));
    stored.hasConfig = config.exists();
    if (!stored.hasConfig)
        return;
    ConfigSettings read;
    read.columnTitles = config.line();
    // Stored ahead of the colour, whose line can throw: the titles then survive although config
    // stays unset.
    stored.columnTitles = read.columnTitles;
    read.backgroundColor = config.number(0); // black when the file ends before it
    // Only "1" turns these two on, while only "0" turns the next three off. A file that ends after
    // the colour therefore gives autoSave false and classicShortcuts true.
    read.autoSave = config.line() == QLatin1String("1");
    read.tabInTable = config.line() == QLatin1String("1");
    read.navigationKeys = config.line() != QLatin1String("0");
    read.toolBarCaptions = config.line() != QLatin1String("0");
    read.classicShortcuts = config.line() != QLatin1String("0");
    stored.config = read;
}

void readLayout(const QString& folder, StoredSettings& stored)
{
    LineReader widths(folder + QLatin1String(ColumnWidths));
    // The table has two columns; further lines are not for it.
    for (int column = 0; column < 2 && !widths.atEnd(); ++column)
        stored.columnWidths.append(widths.number());

    LineReader bands(folder + QLatin1String(Bands));
    stored.hasBands = bands.exists();
    // Unlike the widths, a file with fewer than six lines is an error here, as number throws past
    // the end.
    for (int band = 0; band < 6 && stored.hasBands; ++band)
        stored.bandLefts.append(bands.number());

    LineReader place(folder + QLatin1String(WindowPlace));
    if (place.exists()) {
        // Both numbers are read before the point is set, so a bad second line leaves no place at
        // all.
        const int32_t left = place.number();
        const int32_t top = place.number();
        stored.windowPlace = QPoint(left, top);
        stored.maximized = place.line() == QLatin1String("1");
    }
}

void readFont(const QString& folder, StoredSettings& stored)
{
    LineReader font(folder + QLatin1String(Font));
    stored.hasFont = font.exists();
    if (!stored.hasFont)
        return;
    stored.fontSize = font.number();
    stored.fontFace = font.line();
    stored.fontColor = font.number();
    stored.fontStyle = TextToFlags(font.line());
}

} // namespace

StoredSettings readAll(const QString& programFolder)
{
    StoredSettings stored;
    // One try covers all the readers: a bad line in colw.ini also leaves font.ini unread.
    try {
        readConfig(programFolder, stored);
        readLayout(programFolder, stored);
        readFont(programFolder, stored);
    } catch (const VelmoraError& error) {
        stored.error = error.message();
    }
    return stored;
}

void writeConfig(const QString& programFolder, const ConfigSettings& config)
{
    writeLines(programFolder + QLatin1String(Config),
               {config.columnTitles, QString::number(config.backgroundColor), flag(config.autoSave),
                flag(config.tabInTable), flag(config.navigationKeys), flag(config.toolBarCaptions),
                flag(config.classicShortcuts)});
}

void writeFont(const QString& programFolder, const FontSettings& font)
{
    writeLines(programFolder + QLatin1String(Font),
               {QString::number(font.pointSize), font.face, QString::number(font.color),
                FlagsToText(font.style)});
}

void writeLayout(const QString& programFolder, const LayoutSettings& layout)
{
    QStringList widths, lefts;
    for (int32_t width : layout.columnWidths)
        widths.append(QString::number(width));
    for (int32_t left : layout.bandLefts)
        lefts.append(QString::number(left));
    // The files are written separately: when one fails, those before it are already new and those
    // after it stay old.
    writeLines(programFolder + QLatin1String(ColumnWidths), widths);
    writeLines(programFolder + QLatin1String(Bands), lefts);
    writeLines(programFolder + QLatin1String(WindowPlace),
               {QString::number(layout.windowPlace.x()), QString::number(layout.windowPlace.y()),
                flag(layout.maximized)});
}

} // namespace SettingsFiles
