#pragma once

#include "mainwindow/RecordSession.h"
#include "printer/PrinterSetup.h"
#include "record/EditorState.h"
#include "record/RecordIndex.h"
#include "settings/Settings.h"

#include <QHash>
#include <QMainWindow>

#include <memory>

class CommandActions;
class CommandBar;
class CommandMenus;
class FolderWatch;
class QAction;
class QLineEdit;
class QMenu;
class QPrinter;
class QSplitter;
class QToolButton;
class RecordEditor;
class RecordList;
class RecordListPanel;
class ResizingPanel;
class TAddForm;
class TDelForm;
class TFindForm;
class TAboutForm;
class TSetForm;
class TPrintForm;
struct PrintedRecord;
class WelcomeScreen;
class WindowSettings;

// The main window: the record list on the left, the open record (or the welcome screen) on the
// right, the tool bar and the menu on top.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // programFolder holds FILES/, TEMP/ and the settings files.
    explicit TForm1(const QString& programFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    // False when the library check ended the start: no window is to be shown.
    bool startedUp() const { return !m_libraryMissing; }
    // The new-record and delete dialogs, whose answers the window carries out.
    void setRecordDialogs(TAddForm* add, TDelForm* del);
    void setFindForm(TFindForm* find) { m_findForm = find; }
    void setAboutForm(TAboutForm* about) { m_aboutForm = about; }
    void setSetForm(TSetForm* settings) { m_setForm = settings; }
    void setPrintForm(TPrintForm* print) { m_printForm = print; }

    const EditorState& state() const { return m_session->state(); }
    const ProgramSettings& settings() const { return m_settings; }
    void rereadRecordList();
    void UpdateEditorControls();

    // The records of the list, in its order.
    const RecordIndex& recordIndex() const { return m_index; }
    QStringList recordNames() const { return m_index.names(); }
    // The quick search text of the tool bar.
    QLineEdit* quickSearch() const;
    void setQuickText(const QString& text);
    // Selects the record whose list text equals name (none when it is not listed) and opens it;
    // found, when not empty, is a query searched for inside the records, whose matches the
    // opened record shows.
    void selectAndOpenRecord(const QString& name, const QString& found = QString());

    // Commands; each runs inside the error boundary when reached from the window. The record
    // commands are the session's.
    void ListDblClick() { m_session->openSelected(); }
    void SpeedButton3Click() { m_session->save(); }
    void Undo1Click() { m_session->undo(); }
    void SpeedButton5Click(); // exit
    void SpeedButton9Click() { m_session->next(); }
    void SpeedButton8Click() { m_session->previous(); }
    void first1Click() { m_session->first(); }
    void last1Click() { m_session->last(); }
    void goTo1Click() { m_session->goTo(); }
    void Addline1Click();
    void Delete2Click();
    void Add1Click();
    void SpeedButton6Click(); // delete the open record
    void Pejmenovat1Click() { m_session->rename(); }
    void Image1Click();
    void ImageSelect(const QString& inFile) { m_session->setPictureFrom(inFile); }
    void Nastzeschrnky1Click() { m_session->pastePicture(); }
    void Odstranitobrzek1Click() { m_session->removePicture(); }
    void FormDropFiles(const QStringList& paths) { m_session->dropFiles(paths); }
    void Label5Click();       // the home page
    void help1Click();        // the help contents
    void DonateButtonClick(); // the donation page
    void About1Click();
    void Zkontrolovataktualizace1Click(); // the update check
    void SpeedButton14Click();            // quick search / find next
    void SpeedButton13Click();            // the search dialog
    void Language1Click();                // the settings dialog
    void printSelected1Click();
    void printList1Click();
    void Printsettings1Click();
    // The open record as the window shows it now, for its printed page.
    PrintedRecord printedRecord() const;
    void Panel9CanResize(int newWidth, int newHeight);

    // The settings as the window works by them now, and applying (and writing) chosen ones.
    ChosenSettings chosenSettings() const;
    void applySettings(const ChosenSettings& chosen);
    bool toolBarHasCaptions() const;
    QString columnTitle(int column) const;
    // The font of the list, the table, the text and the quick search.
    QFont windowFont() const;
    // The layout files written at every end of the program.
    void writeLayoutFiles();
    // The printer that the printer set-up chooses and the printing uses.
    ProgramPrinter& programPrinter() { return m_printer; }
    QPrinter& printer() { return m_printer.printer(); }
    void Splitter2Moved();

    // Chooses the file for Image1Click; replaceable so tests need no file dialog.
    std::function<QString()> choosePictureFile;

    QString pictureWorkingFile() const { return m_session->workspace().pictureWorkingFile(); }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The keyboard's ways around the window: F10 to the menu bar in the standard scheme,
    // Shift+F10 and the menu key to a pop-up menu, Ctrl+Tab out of the table and the text.
    bool keyboardRoute(QObject* watched, QEvent* event);

private:
    void FormCreate();
    void createControls();
    void createListPanel();
    void createEditor();
    void createWelcomeScreen();
    void placeWelcomeLabels();
    // Runs each command's handler, inside the error boundary, when its action is triggered.
    void connectCommands();
    QString askForPictureFile();
    // The answers of the new-record and delete dialogs.
    void createRecord(const QString& name);
    void deleteOpenRecord();
    void ListKeyUp(int key);
    // Takes in what other programs changed in the record folder.
    void followRecordFolder();

    QString m_programFolder;
    ProgramSettings m_settings;
    RecordIndex m_index;
    bool m_libraryMissing = false;
    bool m_exiting = false;
    TAddForm* m_addForm = nullptr;
    TDelForm* m_delForm = nullptr;
    TFindForm* m_findForm = nullptr;
    TAboutForm* m_aboutForm = nullptr;
    TSetForm* m_setForm = nullptr;
    TPrintForm* m_printForm = nullptr;
    // Centred on the desktop: placed again once the window manager tells the frame.
    bool m_centredOnDesktop = false;
    ProgramPrinter m_printer;

    CommandActions* m_commands = nullptr;
    CommandMenus* m_menus = nullptr;
    CommandBar* m_cbar = nullptr;
    RecordListPanel* m_listPanel = nullptr; // Panel9
    RecordList* m_list = nullptr;
    QSplitter* m_splitter4 = nullptr;
    ResizingPanel* m_rightArea = nullptr;
    RecordEditor* m_editor = nullptr;
    RecordSession* m_session = nullptr;
    WelcomeScreen* m_welcome = nullptr;
    FolderWatch* m_folderWatch = nullptr;
    std::unique_ptr<WindowSettings> m_windowSettings;
};
