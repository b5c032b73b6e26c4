#pragma once

#include "record/EditorState.h"
#include "record/RecordFormat.h"
#include "record/SafeFile.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>

// What an operation has to tell the user in a plain message box. A refusal stops the operation
// before anything changed; a warning is told once it is done.
struct [[nodiscard]] RecordOutcome {
    QString refusal;
    QString warning;
    bool refused() const { return !refusal.isEmpty(); }
};

// The open record as its working files give it to the editor.
struct OpenedRecord {
    QString refusal; // the archive is missing: nothing was opened
    QStringList tableLines;
    QString text;
    bool refused() const { return !refusal.isEmpty(); }
};

// The open record as data, as the editor holds it now (unsaved changes included).
struct RecordSnapshot {
    QString name;
    QVector<TableLine> rows;
    QString text;
};

// The records as the main window works on them: the archives of FilesDir and the open record's
// working files in TempDir, tracked in its EditorState. No widgets: the window turns
// the outcomes into message boxes and the content into its controls. Errors of the file layer
// and the archive library are raised as VelmoraError, prefixed with the archive's file name.
class RecordWorkspace {
public:
    const EditorState& state() const { return m_state; }
    void setFolders(const QString& filesDir, const QString& tempDir);
    // Set by every edit; cleared by opening, saving, undo and deleting.
    void setModified(bool modified) { m_state.RecordModified = modified; }
    // Whether the editor holds the open record.
    void setLoaded(bool loaded) { m_state.RecordLoaded = loaded; }
    // The open record's name as its archive's path gives it, empty without one.
    void nameRecordByArchive();
    // The open archive gone from its name but in the record folder under another (the same
    // file, by device and inode: another program renamed it): the open record takes that name,
    // its working files and edits kept. False when it is nowhere there.
    bool followMovedArchive();

    // Why a name cannot be a record's name; empty when it can.
    static QString nameRefusal(const QString& name);

    // Empties the working folder and unpacks the archive fileName of FilesDir (found without
    // regard to letter case) into it. CurrentArchivePath names it from the start; a missing
    // archive is a refusal that leaves the rest of the state as it was.
    OpenedRecord open(const QString& fileName);
    // Writes the editor's table and text into the working files and packs them with the
    // picture into the archive, replacing it whole. Clears RecordModified. A missing archive is
    // refused, unless recreate says to write it anew.
    RecordOutcome save(const QStringList& tableLines, const QString& text, bool recreate = false);

    // What another program did to the open record's archive since it was opened or saved here.
    enum class ArchiveChange { None, Replaced, Deleted };
    ArchiveChange archiveChange() const;
    // The first name "<name> (2)", "<name> (3)" … that no record has.
    QString freeNameBeside(const QString& name) const;
    // Saves the open record as a new record newName, which becomes the open record; the archive
    // it was opened from is left as it is.
    RecordOutcome saveAsNew(const QString& newName, const QStringList& tableLines,
                            const QString& text);
    // Creates the record as an archive without members. The open record is not touched.
    RecordOutcome create(const QString& name);
    // Deletes the open record's archive and ends the loaded state.
    RecordOutcome remove();
    // Moves the open record's working files and archive to newName and makes it the open
    // record; the caller then saves it, so that its members take the new name. Refused before
    // anything moves when the table or the text could not be saved.
    RecordOutcome rename(const QString& newName, const QStringList& tableLines,
                         const QString& text);
    // Moves back what the last rename moved and names the record as before, when the save that
    // follows the rename failed.
    void undoRename();

    QString pictureWorkingFile() const;
    bool hasPicture() const;
    // Makes picture the open record's picture: its working file is replaced, whatever the case
    // of its name, only once the new one is complete. Throws VelmoraError naming the file.
    void setPicture(const QImage& picture);
    // Removes the picture working file, so the next save leaves the member out; false when it
    // cannot be removed.
    bool removePicture();
    // The file name of the picture working file of the record name.
    static QString pictureWorkingName(const QString& name);
    // The open record with the table rows and the text that the editor shows.
    RecordSnapshot snapshot(const QVector<TableLine>& shownRows, const QString& text) const;
    // Reads dropped text files too, so that a save writes them back in their encoding.
    RecordTextFiles& textFiles() { return m_textFiles; }

    // The largest table or text member that a record may have.
    static constexpr qint64 MaxTextMemberSize = RecordNames::MaxTextMemberSize;

    static const QString ForbiddenMessage;
    static const QString EmptyNameMessage;
    static const QString NoRecordFolderMessage;

private:
    void requireFolders() const;
    void unpack();
    // Names the open record newName: its working files move, and its archive when moveArchive
    // says so. What moved is kept for undoRename().
    void retarget(const QString& newName, bool moveArchive);
    QString workingFile(const QString& member) const;

    EditorState m_state;
    RecordTextFiles m_textFiles;
    // What the last rename moved, in order, and the name and archive it left.
    struct Move {
        QString from;
        QString to;
    };
    QVector<Move> m_renameMoves;
    QString m_renamedFromName;
    QString m_renamedFromPath;
    // The open record's archive as it was opened or last saved here.
    FileStamp m_archiveSeen;
};
