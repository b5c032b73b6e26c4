/*
 * Builds the main window, joins its parts by signals, and takes the program through its start and
 * its end. The constructor makes the controls before it runs FormCreate, which gives the session
 * its folders and reads the window settings. From then on the session's openChanged signal drives
 * what is seen: the editor and the welcome screen fill the same area, and UpdateEditorControls
 * shows one or the other. Closing runs SpeedButton5Click, and m_exiting tells closeEvent whether
 * it got to its end. Keys pass through eventFilter before the widgets get them.
 */
#include "mainwindow/TForm1.h"

#include "dialogs/AddForm.h"
#include "dialogs/DelForm.h"
#include "mainwindow/CommandActions.h"
#include "mainwindow/CommandBar.h"
#include "mainwindow/CommandMenus.h"
#include "mainwindow/FolderWatch.h"
#include "mainwindow/RecordEditor.h"
#include "mainwindow/RecordList.h"
#include "mainwindow/RecordListPanel.h"
#include "mainwindow/WelcomeScreen.h"
#include "mainwindow/WindowSettings.h"
#include "program/ProgramFolder.h"
#include "record/ArchiveLibrary.h"
#include "widgets/AccessibleControls.h"
#include "widgets/CommandGuard.h"
#include "widgets/DialogSetup.h"
#include "widgets/ResizingPanel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 793;
constexpr int ClientHeight = 530;

} // namespace

TForm1::TForm1(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), m_programFolder(QDir(programFolder).absolutePath() + u'/')
{
    Q_INIT_RESOURCE(velmora); // the placeholder picture lives in a static library
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    setFont(font);
    createControls();
    // The window's size includes the menu bar, so its height is added to keep 530 pixels for the
    // client area.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    choosePictureFile = [this] { return askForPictureFile(); };
    // The record commands are off from the start, even if the start-up stops half-way.
    UpdateEditorControls();
    runCommand([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// Meant to be called once: connections add up, so a second call with the same dialogs would run
// createRecord twice for one chosen name.
void TForm1::setRecordDialogs(TAddForm* add, TDelForm* del)
{
    m_addForm = add;
    m_delForm = del;
    connect(add, &TAddForm::nameChosen, this,
            [this](const QString& name) { runCommand([&] { createRecord(name); }); });
    connect(del, &TDelForm::deleteConfirmed, this, guarded(this, &TForm1::deleteOpenRecord));
}

void TForm1::FormCreate()
{
    // The first call fetches the check and the second runs it, as with endProgram()(0) below. It
    // comes before any folder is made, so a start without the library leaves nothing on disk.
    if (!archiveLibraryCheck()()) {
        // Lets closeEvent accept at once: the session has no folders yet, so the usual steps at
        // the end must not run.
        m_libraryMissing = true;
        prompts().message(missingLibraryMessage());
        endProgram()(0);
        return;
    }
    ensureFolder(m_programFolder + QStringLiteral("FILES"));
    m_cbar->fitLineBand();
    ensureFolder(m_programFolder + QStringLiteral("TEMP"));
    m_session->setFolders(m_programFolder + QStringLiteral("FILES/"),
                          m_programFolder + QStringLiteral("TEMP/"));
    // The index and the watch take state().FilesDir, so they must come after setFolders.
    m_index.setFolder(state().FilesDir);
    m_folderWatch->watchFolder(state().FilesDir);
    m_commands->setRecordOpen(false);
    // A settings file that cannot be read is reported; the window is still finished, so that
    // the program can be used with what was read.
    runCommand([this] { m_windowSettings->read(); });
    // Without a stored place the window is centred here, and the flag makes showEvent do it once
    // more when there is a frame to count in.
    if (!m_windowSettings->placedWindow()) {
        centreOnDesktop(this);
        m_centredOnDesktop = true;
    }
    placeWelcomeLabels();
    UpdateEditorControls();
    setAcceptDrops(true);
}

// The order matters: the bar, the list panel and the menus take m_commands, and the session takes
// the list and the editor by reference.
void TForm1::createControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    setCentralWidget(client);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_commands = new CommandActions(this);
    m_cbar = new CommandBar(*m_commands, this);
    column->addWidget(m_cbar);

    m_splitter4 = new QSplitter(Qt::Horizontal, client);
    m_splitter4->setObjectName(QStringLiteral("Splitter4"));
    m_splitter4->setHandleWidth(3);
    m_splitter4->setChildrenCollapsible(false);
    column->addWidget(m_splitter4, 1);

    createListPanel();
    m_rightArea = new ResizingPanel(m_splitter4);
    m_rightArea->setMinimumWidth(100);
    m_splitter4->addWidget(m_listPanel);
    m_splitter4->addWidget(m_rightArea);
    // When the window grows, the right area takes the added width and the list keeps its own.
    m_splitter4->setStretchFactor(0, 0);
    m_splitter4->setStretchFactor(1, 1);
    // The list gets 204 and the handle 3, which leaves 793 - 204 - 3 = 586 for the right area.
    m_splitter4->setSizes({204, ClientWidth - 204 - 3});
    connect(m_splitter4, &QSplitter::splitterMoved, this, guarded(this, &TForm1::Splitter2Moved));

    createWelcomeScreen();
    createEditor();
    // The editor and the welcome screen fill the area (a splitter's move resizes it too).
    m_rightArea->onResize = [this](int width, int height) {
        // Both parts exist before this callback is set, so it needs no check for null.
        for (QWidget* part : std::initializer_list<QWidget*>{m_editor, m_welcome})
            part->setGeometry(0, 0, width, height);
        m_welcome->follow(m_rightArea->mapTo(centralWidget(), QPoint(0, 0)));
    };
    m_menus = new CommandMenus(this, *m_commands);
    m_menus->setFocusHome(m_list);
    connectCommands();
    m_editor->setTableMenu(m_menus->createTableMenu(m_editor));
    m_editor->setPictureMenu(m_menus->createPictureMenu(m_editor));
    // Takes pointers to the finished parts, so it is made after them; FormCreate reads the
    // settings through it later.
    m_windowSettings = std::make_unique<WindowSettings>(
        m_programFolder, m_settings,
        WindowSettings::Parts{this, m_cbar, m_commands, m_editor, m_listPanel});
    QWidget::setTabOrder(quickSearch(), m_list);
    m_editor->setTabOrderAfter(m_list);
    // The keys of the shortcut schemes win over the keys that edit controls take for themselves.
    qApp->installEventFilter(this);
}

void TForm1::createListPanel()
{
    m_listPanel = new RecordListPanel(m_index, *m_commands, m_splitter4);
    m_list = m_listPanel->list();
    connect(m_list, &RecordList::doubleClicked, this, guarded(this, &TForm1::ListDblClick));
    connect(m_list, &RecordList::keyReleased, this,
            [this](int key) { runCommand([&] { ListKeyUp(key); }); });
}

void TForm1::Panel9CanResize(int newWidth, int newHeight)
{
    m_listPanel->Panel9CanResize(newWidth, newHeight);
}

void TForm1::createEditor()
{
    m_editor = new RecordEditor(m_rightArea);
    m_session = new RecordSession(*m_list, *m_editor, m_settings, this);
    connect(m_session, &RecordSession::openChanged, this, &TForm1::UpdateEditorControls);
    connect(m_session, &RecordSession::titleChanged, this, &QWidget::setWindowTitle);
    // Spoken wherever the focus is: the focus often stays in the table, where a reader speaks
    // a cell and nothing of the record.
    auto* announcer = new Announcer(this);
    connect(m_session, &RecordSession::recordNamed, announcer, &Announcer::announce);
    m_folderWatch = new FolderWatch(this);
    connect(m_folderWatch, &FolderWatch::changed, this, guarded(this, &TForm1::followRecordFolder));
    connect(m_session, &RecordSession::openChanged, this, [this] {
        // The watched file follows the open record; with none loaded the path handed over is
        // empty.
        m_folderWatch->watchFile(state().RecordLoaded ? state().CurrentArchivePath : QString());
    });
    connect(m_editor, &RecordEditor::pictureClicked, (*m_commands)[CommandId::SelectPicture],
            &QAction::trigger);
}

void TForm1::createWelcomeScreen()
{
    m_welcome = new WelcomeScreen(m_rightArea, QSize(ClientWidth, ClientHeight));
    connect(m_welcome, &WelcomeScreen::addRecordClicked, this, guarded(this, &TForm1::Add1Click));
    connect(m_welcome, &WelcomeScreen::helpClicked, this, guarded(this, &TForm1::help1Click));
    connect(m_welcome, &WelcomeScreen::homePageClicked, this, guarded(this, &TForm1::Label5Click));
    connect(m_welcome, &WelcomeScreen::donateClicked, this,
            guarded(this, &TForm1::DonateButtonClick));
}

void TForm1::placeWelcomeLabels()
{
    // Counts from the panel's left edge and not its present width: with the panel at x = 0 the
    // result is 203, wherever the splitter stands.
    m_welcome->place(m_listPanel->x() + 1 + 202); // the right edge of the designed list
}

// Runs before the start-up, at its end, and at each openChanged. The title is reset only when no
// record is loaded; otherwise it comes from the session's titleChanged.
void TForm1::UpdateEditorControls()
{
    const bool loaded = state().RecordLoaded;
    m_editor->showEditor(loaded);
    m_welcome->setVisible(!loaded); // its links leave the Tab chain with it
    m_commands->setRecordOpen(loaded);
    if (!loaded)
        setWindowTitle(ApplicationTitle);
}

void TForm1::Splitter2Moved()
{
    m_editor->fitPicture();
}

// The offer to save comes first, while the working folder still has its files. m_exiting is set
// only after the steps before it have returned, so a step that fails leaves it false.
void TForm1::SpeedButton5Click()
{
    m_session->offerToSaveAtEnd();
    writeLayoutFiles();
    ClearWorkingFolder(state().TempDir);
    removeRunLeftovers(state().TempDir);
    m_exiting = true;
    endProgram()(0);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_centredOnDesktop)
        return;
    // Cleared before placing, so that a later show does not move a window the user has put
    // elsewhere.
    m_centredOnDesktop = false;
    placeAgainWhenFramed(this, [this] { centreOnDesktop(this); });
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // This event comes on losing activation as well as on gaining it; isActiveWindow picks out the
    // gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_folderWatch->windowActivated();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (m_libraryMissing) {
        event->accept();
        return;
    }
    // The event starts out ignored, and m_exiting is reset so that an earlier attempt cannot
    // count. If saving the layout fails, for example, the flag stays false and the window stays
    // open.
    m_exiting = false;
    event->ignore();
    runCommand([this] { SpeedButton5Click(); });
    if (m_exiting)
        event->accept();
}

// Installed on the application, so it sees the events of every object in it. The commands are
// asked first, and keyboardRoute only when they do not take the key; true keeps the event from its
// receiver.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (m_commands->keyIsACommands(watched, event, m_editor) || keyboardRoute(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::keyboardRoute(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key its widget ignores is sent on to the parent, and the filter sees it again there.
    // Requiring the focus widget routes each press once; requiring this window leaves the keys of
    // dialogs alone.
    if (!widget || widget->window() != this || widget != QApplication::focusWidget())
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    // The menu bar goes first; the editor is asked only if the menu bar did not take the key.
    return m_menus->openMenuBarByKey(widget, key) || m_editor->routeKey(widget, key);
}
