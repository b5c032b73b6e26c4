#pragma once

#include <QString>
#include <functional>

// Deletes the plain files directly inside tempDir. Hidden files, subfolders and their content
// stay; a file that cannot be deleted stays too, silently.
void ClearWorkingFolder(const QString& tempDir);

// Removes what one run keeps in tempDir beside the open record's files: the state of Qt's file
// dialogs (.qt/) and a print document that an ended run left half drawn (.print-*.pdf). Called at
// the start and at the end of a run.
void removeRunLeftovers(const QString& tempDir);

// Names the system's time zone file in TZ when TZ is not set: the C library then reads it once,
// where it would look at it again with every time conversion, twice for each archive opened.
// Before any thread starts: it changes the environment.
void readTimeZoneOnce();

// Keeps other copies of the program out of a program folder while this one works in it. The
// system releases the lock when the process ends in any way, so a crash never locks anyone out.
class ProgramFolderLock {
public:
    enum class Result { Locked, HeldByAnotherCopy, Unavailable };
    ProgramFolderLock() = default;
    ~ProgramFolderLock();
    ProgramFolderLock(const ProgramFolderLock&) = delete;
    ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

    Result lock(const QString& programFolder);

private:
    int m_fd = -1;
};

// Removes what saves that were interrupted (a crash, a power cut) left in the record folder:
// their hidden temporary files. Called only by the copy of the program that holds the folder.
void removeInterruptedSaves(const QString& filesDir);

// Creates one folder level when it is missing; throws VelmoraError when that fails.
void ensureFolder(const QString& path);

// Ends the program at once. Replaceable so that a test can run the exit routine and go on.
std::function<void(int)>& endProgram();
