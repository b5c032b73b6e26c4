#include "VelmoraForms.h"

#include "dialogs/AboutForm.h"
#include "dialogs/AddForm.h"
#include "dialogs/DelForm.h"
#include "dialogs/FindForm.h"
#include "dialogs/PrintForm.h"
#include "dialogs/SetForm.h"
#include "mainwindow/TForm1.h"
#include "program/ProgramFolder.h"
#include "widgets/AccessibleControls.h"
#include "widgets/Background.h"
#include "widgets/CommandGuard.h"
#include "widgets/Prompts.h"
#include "widgets/QtTextsInCzech.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTranslator>

const QString VelmoraForms::AlreadyRunningMessage =
    QStringLiteral("Dravenot Velmora už v této složce běží. Druhou kopii nelze spustit, "
                   "obě by pracovaly se stejnými soubory.");

VelmoraForms::VelmoraForms(const QString& programFolder,
                           const std::function<void(TForm1&)>& beforeDialogs)
    : Lock(std::make_unique<ProgramFolderLock>())
{
    // A folder where no lock can be made (read-only) does not stop the start.
    if (Lock->lock(programFolder) == ProgramFolderLock::Result::HeldByAnotherCopy) {
        prompts().message(AlreadyRunningMessage);
        return;
    }
    removeInterruptedSaves(programFolder); // of the settings files
    removeRunLeftovers(programFolder + QStringLiteral("/TEMP"));
    installAccessibleControls();
    Form1 = std::make_unique<TForm1>(programFolder);
    if (!Form1->startedUp())
        return;
    if (beforeDialogs)
        beforeDialogs(*Form1);
    // The records' leftovers are hidden files that no list shows: they go after the first paint,
    // which a reading of a large folder would delay.
    removeInterruptedSaves(programFolder + QStringLiteral("/FILES"));
    const int32_t background = Form1->settings().BackgroundColor;
    SetForm = std::make_unique<TSetForm>(Form1->programPrinter(), Form1.get());
    SetForm->currentSettings = [form1 = Form1.get()] { return form1->chosenSettings(); };
    SetForm->applyChosen = [form1 = Form1.get()](const ChosenSettings& chosen) {
        form1->applySettings(chosen);
    };
    applyBackgroundColor(SetForm.get(), background);
    AboutForm = std::make_unique<TAboutForm>(Form1.get());
    applyBackgroundColor(AboutForm.get(), background);
    AddForm = std::make_unique<TAddForm>(Form1.get());
    applyBackgroundColor(AddForm.get(), background);
    DelForm = std::make_unique<TDelForm>(Form1.get());
    applyBackgroundColor(DelForm.get(), background);
    FindForm = std::make_unique<TFindForm>(Form1->recordIndex(), Form1.get());
    FindForm->setQuickText(Form1->quickSearch()->text());
    QObject::connect(Form1->quickSearch(), &QLineEdit::textChanged, FindForm.get(),
                     &TFindForm::setQuickText);
    QObject::connect(FindForm.get(), &TFindForm::queryUsed, Form1.get(), &TForm1::setQuickText);
    QObject::connect(FindForm.get(), &TFindForm::quickTextSpent, Form1->quickSearch(),
                     &QLineEdit::clear);
    QObject::connect(FindForm.get(), &TFindForm::recordChosen, Form1.get(),
                     [form1 = Form1.get()](const QString& name, const QString& found) {
                         runCommand([&] { form1->selectAndOpenRecord(name, found); });
                     });
    applyBackgroundColor(FindForm.get(), background);
    PrintForm = std::make_unique<TPrintForm>(Form1->programPrinter(), Form1->recordIndex(),
                                             Form1->state().TempDir, Form1.get());
    PrintForm->openRecord = [form1 = Form1.get()] { return form1->printedRecord(); };
    Form1->setRecordDialogs(AddForm.get(), DelForm.get());
    Form1->setFindForm(FindForm.get());
    Form1->setAboutForm(AboutForm.get());
    Form1->setSetForm(SetForm.get());
    Form1->setPrintForm(PrintForm.get());
    SetForm->setColouredDialogs(
        {AboutForm.get(), AddForm.get(), SetForm.get(), DelForm.get(), FindForm.get()});
}

bool VelmoraForms::started() const
{
    return Form1 && Form1->startedUp();
}

// The main window is also the dialogs' Qt parent: destroyed first, it would delete them and the
// unique_ptrs would then delete them again. Lock is declared first and so destroyed last, after
// all the windows.
VelmoraForms::~VelmoraForms()
{
    // The dialogs are children of the main window's object tree: free them first.
    PrintForm.reset();
    FindForm.reset();
    DelForm.reset();
    AddForm.reset();
    AboutForm.reset();
    SetForm.reset();
    Form1.reset();
}

void prepareApplication(const QString& programFolder)
{
    QApplication::setApplicationName(ApplicationTitle);
    Q_INIT_RESOURCE(velmora); // the pictures live in a static library
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velmora.png")));
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_cs"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    // What that translation lacks, asked first.
    QApplication::installTranslator(new QtTextsInCzech(qApp));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                QStringLiteral("DejaVu Sans")});
    // Qt's file dialog keeps its state in the user's settings; keep that inside the program
    // folder, in a hidden folder that emptying TEMP/ leaves alone and the end of the run removes.
    const QString qtState = programFolder + QStringLiteral("/TEMP/.qt");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtState);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qtState);
}
