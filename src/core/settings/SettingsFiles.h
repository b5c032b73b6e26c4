#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The settings files of the program folder: Windows-1250 text, one value per line, CR LF.
namespace SettingsFiles {

inline constexpr const char* Config = "config.ini";
inline constexpr const char* Font = "font.ini";
inline constexpr const char* ColumnWidths = "colw.ini";
inline constexpr const char* Bands = "cbar.ini";
inline constexpr const char* WindowPlace = "winpos.ini";

// Reads a settings file line by line; past its end every line is empty. Only the first
// MaxFileSize bytes are read: a longer file is no settings file, and its cut line is bad data.
class LineReader {
public:
    static constexpr qint64 MaxFileSize = 64 * 1024;

    // exists() is false when there is no such file.
    explicit LineReader(const QString& path);
    bool exists() const { return m_exists; }
    bool atEnd() const { return m_next >= m_lines.size(); }
    QString line();
    // The next line as a signed 32-bit number; throws VelmoraError naming the file and the
    // line when it is not one. Past the end of the file the line is empty, so that throws too,
    // unless pastEnd gives the value for that case.
    int32_t number(std::optional<int32_t> pastEnd = std::nullopt);

private:
    QString m_name;
    QStringList m_lines;
    int m_next = 0;
    bool m_exists = false;
};

// The file's bytes: each line in Windows-1250 followed by CR LF.
QByteArray encodeLines(const QStringList& lines);

// Writes the file whole. The old file is replaced only by a complete, synced new one, so a
// crash or a full disk leaves either the old or the new settings. Throws VelmoraError.
void writeLines(const QString& path, const QStringList& lines);

} // namespace SettingsFiles
