#pragma once

struct EditorState;
class RecordWorkspace;

// What the record dialogs need of the main window.
class RecordHost {
public:
    virtual ~RecordHost() = default;
    virtual EditorState& state() = 0;
    virtual RecordWorkspace& records() = 0;
    virtual void rereadRecordList() = 0;
    virtual void UpdateEditorControls() = 0;
};
