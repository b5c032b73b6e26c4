#pragma once

#include "record/RecordWorkspace.h"

#include <QObject>
#include <QTimer>

class RecordEditor;
class RecordList;
struct EditedRecord;
struct PrintedRecord;
struct ProgramSettings;

// The open record and the commands on it: opening from the list, saving, undoing, moving through
// the list, creating, deleting and renaming, its picture and dropped files. The files are the
// workspace's; the list and the editor show what it holds. The window owns the dialogs and the
// controls that follow whether a record is open.
class RecordSession : public QObject {
    Q_OBJECT
public:
    RecordSession(RecordList& list, RecordEditor& editor, const ProgramSettings& settings,
                  QObject* parent = nullptr);

    void setFolders(const QString& filesDir, const QString& tempDir)
    {
        m_records.setFolders(filesDir, tempDir);
    }
    const RecordWorkspace& workspace() const { return m_records; }
    const EditorState& state() const { return m_records.state(); }
    void setModified() { m_records.setModified(true); }

    // Saves a changed record, by the auto-save setting or after asking. Like save(), it throws
    // when the record could not be saved, so that nothing goes on to leave the record.
    void offerToSave();
    // At the program's end: the record is named after its archive again before the offer.
    void offerToSaveAtEnd();
    // Opens the record selected in the list, after offering to save the one that is open.
    void openSelected();
    void openRow(int row);
    // Opens the open record again when another program replaced its archive and it holds no
    // edit of its own: once the archive has stopped changing and reads whole, so that one being
    // written in place is never taken for a damaged one. A reading that keeps failing leaves
    // the record as it is shown, with one message; the next change of the archive tries again.
    void takeOutsideChange();
    // Throws VelmoraRefusal when the save was refused (the record stays open and modified),
    // VelmoraError when the archive could not be written.
    void save();
    // Opens the open record again as it was saved.
    void undo();
    void next();
    void previous();
    void first();
    void last();
    // Asks for a card number and opens that record.
    void goTo();
    void rename();

    // Create and delete; the window tells the user what the outcome says.
    RecordOutcome create(const QString& name);
    RecordOutcome removeOpen();

    // Makes the picture file inFile the open record's picture.
    void setPictureFrom(const QString& inFile);
    void pastePicture();
    void removePicture();
    // Text files replace the record text, picture files the record picture.
    void dropFiles(const QStringList& paths);

    // The open record as the window shows it now, for its printed page.
    PrintedRecord printedRecord() const;

signals:
    // A record was opened, or the open record was closed or deleted.
    void openChanged();
    void titleChanged(const QString& title);
    // The record opened (or renamed), as a screen reader is to hear it: "Záznam 3: Pes".
    void recordNamed(const QString& description);

private:
    // Opens the archive fileName of the record folder into the editor.
    void openFile(const QString& fileName);
    // Names the open record and its position in the window's title.
    void emitTitle();
    // Writes the edit into the open record's archive; throws when that was refused.
    void write(const EditedRecord& edited, bool recreate);
    // Saves the edit as the new record name, which becomes the open record.
    void saveAsNew(const QString& name, const EditedRecord& edited);
    // Puts the opened record into the editor; returns why its picture cannot be shown, empty
    // when it can.
    QString showOpenedRecord(const OpenedRecord& opened);
    void showPictureWorkingFile();
    void close();
    // The outside change waited for: reloads when the archive is settled and whole.
    void reloadWhenSettled();

    // How long an archive must stay the same before it is read again, and how often a reading
    // of one unchanged version that fails is tried before the user hears of it.
    static constexpr int SettleMs = 300;
    static constexpr int ReadingTries = 4;

    RecordList& m_list;
    RecordEditor& m_editor;
    const ProgramSettings& m_settings;
    RecordWorkspace m_records;
    QTimer m_settle;
    FileStamp m_settling; // the archive as last seen while it settles
    int m_failedReadings = 0;
    FileStamp m_givenUpOn; // a version that did not read whole, already told
};
