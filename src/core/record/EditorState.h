#pragma once

#include <QString>

// The record-editing state: the folders, the open record and whether it has unsaved changes.
// Owned by RecordWorkspace, which alone changes it.
struct EditorState {
    QString FilesDir; // ends in '/'
    QString TempDir;  // ends in '/'
    QString CurrentArchivePath;
    QString CurrentRecordName;
    bool RecordLoaded = false;
    bool RecordModified = false;
};
