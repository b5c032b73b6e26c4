#pragma once

#include <QString>
#include <cstdint>

// The record-editing state of the main window, read and written by the main window and its dialogs.
struct EditorState {
    QString FilesDir; // ends in '/'
    QString TempDir;  // ends in '/'
    QString CurrentArchivePath;
    QString CurrentRecordName;
    bool RecordLoaded = false;
    int RecordModified = 0;

    // Defaults are those used when config.ini is missing.
    bool AutoSave = true;
    bool TabInTable = true;
    bool NavigationKeys = true;
    int32_t BackgroundColor = 16382457;
};
