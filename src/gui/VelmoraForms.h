#pragma once

#include <QString>
#include <functional>
#include <memory>

class ProgramFolderLock;
class TForm1;
class TSetForm;
class TAboutForm;
class TAddForm;
class TDelForm;
class TFindForm;
class TPrintForm;

// The program's windows, created in their fixed order and kept until the end. Only one copy of
// the program works in a program folder: a second one says so and creates no window.
struct VelmoraForms {
    // beforeDialogs runs once the main window exists and before the dialogs are made: the
    // program shows its window there, so the user does not wait for windows not yet wanted.
    explicit VelmoraForms(const QString& programFolder,
                          const std::function<void(TForm1&)>& beforeDialogs = {});
    ~VelmoraForms();

    // False when another copy holds the folder or the library check ended the start.
    bool started() const;
    static const QString AlreadyRunningMessage;

    std::unique_ptr<ProgramFolderLock> Lock;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TSetForm> SetForm;
    std::unique_ptr<TAboutForm> AboutForm;
    std::unique_ptr<TAddForm> AddForm;
    std::unique_ptr<TDelForm> DelForm;
    std::unique_ptr<TFindForm> FindForm;
    std::unique_ptr<TPrintForm> PrintForm;
};

// Qt's own Czech texts for the standard buttons and dialogs, and the font stand-ins.
void prepareApplication(const QString& programFolder);
