#include "printer/PrinterSetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

std::function<QStringList()>& printerNames()
{
    // Made once, at the first call. Callers need two pairs of parentheses: the first gets the
    // function, the second asks for the list anew.
    static std::function<QStringList()> names = [] {
        return QPrinterInfo::availablePrinterNames();
    };
    return names;
}

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

QStringList offeredPrinters()
{
    // With no printer in the system the list still has one entry, the PDF printer.
    return printerNames()() << PdfPrinterName;
}

std::function<QString(QWidget*, const QString&)>& choosePdfFile()
{
    static std::function<QString(QWidget*, const QString&)> choose = [](QWidget* owner,
                                                                        const QString& fileName) {
        // The folder used last, kept for the run.
        static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QFileDialog dialog(owner, QStringLiteral("Uložit jako PDF"), folder,
                           QStringLiteral("Dokument PDF (*.pdf)"));
        dialog.setObjectName(QStringLiteral("SavePdfDlg"));
        dialog.setOption(QFileDialog::DontUseNativeDialog); // remembers nothing on disk
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        const QString chosen = dialog.selectedFiles().constFirst();
        // Reached only after an accepted choice, so a cancelled dialog leaves the remembered
        // folder alone.
        folder = QFileInfo(chosen).absolutePath();
        return chosen;
    };
    return choose;
}

namespace {

// Pages are drawn over the printable area with no margin of their own, so the set-up offers
// none: Qt's page set-up, alone or behind the print dialog's properties, has them in one group,
// which is hidden whenever a window of the set-up shows; so is what the job cannot do.
class UnkeptChoicesHidden : public QObject {
public:
    UnkeptChoicesHidden() { qApp->installEventFilter(this); }
    ~UnkeptChoicesHidden() override { qApp->removeEventFilter(this); }
    UnkeptChoicesHidden(const UnkeptChoicesHidden&) = delete;
    UnkeptChoicesHidden& operator=(const UnkeptChoicesHidden&) = delete;

    static void hideIn(QWidget* window)
    {
        // Qt's free-form page list refuses every list here, with an English box; the range
        // from–to beside it does the same, and the job honours it.
        for (const char* name : {"pagesRadioButton", "pagesLineEdit"}) {
            if (auto* pages = window->findChild<QWidget*>(QLatin1String(name)))
                pages->hide();
        }
        for (QDoubleSpinBox* margin : window->findChildren<QDoubleSpinBox*>("topMargin")) {
            if (auto* group = qobject_cast<QGroupBox*>(margin->parentWidget()))
                group->hide();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                hideIn(widget);
        }
        return false;
    }
};

} // namespace

void runPrinterSetup(QWidget* owner, QPrinter& printer)
{
    const UnkeptChoicesHidden hidden;
    if (printerNames()().isEmpty()) {
        // The PDF printer's paper and orientation.
        printer.setOutputFormat(QPrinter::PdfFormat);
        QPageSetupDialog setup(&printer, owner);
        setup.setObjectName(QStringLiteral("PrintSetDlg"));
        setup.setWindowTitle(QStringLiteral("Nastavení tisku"));
        setup.exec();
        return;
    }
    QPrintDialog setup(&printer, owner);
    setup.setObjectName(QStringLiteral("PrintSetDlg"));
    // Qt's own print-to-file entry would be chosen to no effect: the PDF printer is ours.
    setup.setOption(QAbstractPrintDialog::PrintToFile, false);
    setup.setWindowTitle(QStringLiteral("Nastavení tisku"));
    // A set-up, not a print: its button confirms the choice.
    if (auto* buttons = setup.findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setText(QStringLiteral("OK"));
        }
    }
    setup.exec();
}

ProgramPrinter::ProgramPrinter() = default;
// Defined here, where QPrinter is a complete type: the header only declares it, and the unique_ptr
// must be able to delete it.
ProgramPrinter::~ProgramPrinter() = default;

QPrinter& ProgramPrinter::printer()
{
    if (!m_printer) {
        // The list is asked only at this first call; later calls return the same object with
        // whatever the set-up changed in it.
        m_printer = std::make_unique<QPrinter>();
        // Without a printer of the system the PDF printer is the printer: A4 portrait.
        if (printerNames()().isEmpty()) {
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setPageSize(QPageSize(QPageSize::A4));
            m_printer->setPageOrientation(QPageLayout::Portrait);
        }
    }
    return *m_printer;
}
