/*
 * Lets the user choose a printer and options, previews a record's pages and sends the record or
 * the list of all records to print. Before a showing, setPrintMode decides which of the two it is;
 * FormShow then sets up the controls and AllCheckChange lays out the record as m_pageStrip, which
 * both the preview and PrintFile draw from. SpeedButton1Click runs a job from start to end on the
 * one thread: between pages pageDone lets events through, so the user can abort. While m_printing
 * is set, closing and a second start are refused. The dialog closes after a job or an abort, but
 * stays open when an exception comes out.
 */
#include "dialogs/PrintForm.h"

#include "base/Error.h"
#include "print/PageLayout.h"
#include "printer/PrintJob.h"
#include "printer/PrinterSetup.h"
#include "record/RecordIndex.h"
#include "widgets/CommandGuard.h"
#include "widgets/DialogSetup.h"
#include "widgets/LinkLabel.h"
#include "widgets/ViewColours.h"
#include "widgets/WebPages.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QToolButton>

namespace {

// Sizes are in pixels because the controls are placed at fixed pixel positions; a point size would
// grow with the screen's resolution and no longer fit.
QFont pixelFont(const QString& family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Draws the thick dividing lines as narrow filled frames. The bar needs a palette of its own,
// since it would otherwise inherit the dialog's white.
QFrame* blackBar(QWidget* parent, const char* name, QRect place)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(place);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::black);
    bar->setPalette(palette);
    return bar;
}

} // namespace

// The printer and the index are kept by reference and must outlive the dialog.
TPrintForm::TPrintForm(ProgramPrinter& printer, const RecordIndex& records, const QString& tempDir,
                       QWidget* owner)
    : QDialog(owner), m_printer(printer), m_records(records), m_tempDir(tempDir)
{
    setUpDialog(this, "PrintForm", QStringLiteral("Tisk"));
    setModal(false); // the one dialog shown modelessly
    setWindowFlags(FixedDialogFlags);
    setFixedSize(462, 337);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    const QString face = QStringLiteral("MS Sans Serif");
    setFont(pixelFont(face, 11));
    const QFont controls = pixelFont(face, 13);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(pixelFont(face, 15, true));
    m_label1->setGeometry(14, 8, 220, 20);
    blackBar(this, "Panel1", QRect(11, 35, 224, 3));
    m_listBox1 = new QListWidget(this);
    showFocusFrameClearly(m_listBox1);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setFont(controls);
    m_listBox1->setAccessibleName(QStringLiteral("Tiskárny"));
    m_listBox1->setGeometry(16, 48, 209, 129);
    // Stands in the list until listPrinters puts the real names there. m_printers is still empty
    // then, so this entry cannot be printed to.
    m_listBox1->addItem(QStringLiteral("* Printers *"));
    connect(m_listBox1, &QListWidget::itemSelectionChanged, this, &TPrintForm::describePrinter);
    // Each box lays the pages out anew when toggled. While the dialog is hidden AllCheckChange
    // returns at once, so setting a box in advance costs nothing.
    auto check = [&](const char* name, const QString& caption, QRect place) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(controls);
        box->setGeometry(place);
        connect(box, &QCheckBox::toggled, this,
                [this] { runCommand([this] { AllCheckChange(); }); });
        return box;
    };
    m_picPrintCheck =
        check("PicPrintCheck", QStringLiteral("Tisknout obrázek"), QRect(15, 183, 218, 35));
    m_grayPrintCheck =
        check("GrayPrintCheck", QStringLiteral("Tisknout černobíle"), QRect(15, 214, 218, 35));
    m_nrPrintCheck =
        check("NrPrintCheck", QStringLiteral("Tisknout pořadové číslo"), QRect(15, 245, 217, 35));

    auto* bevel2 = new QFrame(this);
    bevel2->setObjectName(QStringLiteral("Bevel2"));
    bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel2->setGeometry(9, 290, 224, 3);
    auto button = [&](QWidget* parent, const char* name, const QString& caption, QRect place) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setFont(pixelFont(face, 13, true));
        b->setFocusPolicy(Qt::TabFocus);
        b->setGeometry(place);
        return b;
    };
    QToolButton* cancel =
        button(this, "SpeedButton2", QStringLiteral("Zrušit"), QRect(95, 299, 67, 30));
    QToolButton* print =
        button(this, "SpeedButton1", QStringLiteral("Tisk"), QRect(168, 299, 65, 30));
    connect(cancel, &QToolButton::clicked, this, &QDialog::close); // SpeedButton2Click
    connect(print, &QToolButton::clicked, this, guarded(this, &TPrintForm::SpeedButton1Click));

    auto* help = new LinkLabel(QStringLiteral("Nápověda"), this);
    help->setObjectName(QStringLiteral("Label4"));
    help->setGeometry(13, 305, 65, 16);
    connect(help, &LinkLabel::clicked, this, [] { openWebPage()(WebPages::printingHelp()); });

    blackBar(this, "Panel2", QRect(239, 11, 3, 318));
    m_printPrew = new QLabel(this);
    m_printPrew->setObjectName(QStringLiteral("PrintPrew"));
    m_printPrew->setGeometry(248, 8, 210, 297);
    m_printPrew->setAccessibleName(QStringLiteral("Náhled tisku"));
    m_prevPrevBtn = button(this, "PrevPrevBtn", QStringLiteral("<<"), QRect(248, 310, 34, 22));
    m_nextPrevBtn = button(this, "NextPrevBtn", QStringLiteral(">>"), QRect(424, 310, 34, 22));
    m_prevPrevBtn->setAccessibleName(QStringLiteral("Předchozí strana"));
    m_nextPrevBtn->setAccessibleName(QStringLiteral("Další strana"));
    for (QToolButton* flat : {m_prevPrevBtn, m_nextPrevBtn}) {
        flat->setAutoRaise(true);
        flat->setFont(font());
    }
    connect(m_prevPrevBtn, &QToolButton::clicked, this,
            guarded(this, &TPrintForm::PrevPrevBtnClick));
    connect(m_nextPrevBtn, &QToolButton::clicked, this,
            guarded(this, &TPrintForm::NextPrevBtnClick));
    m_pageCntLabel = new QLabel(QStringLiteral("Strana  z "), this);
    m_pageCntLabel->setObjectName(QStringLiteral("PageCntLabel"));
    m_pageCntLabel->setFont(pixelFont(face, 15));
    m_pageCntLabel->setGeometry(300, 313, 110, 18);
    m_pageCntLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Starts at x = 464, outside the dialog's 462 pixels; listPrinters moves it to x = 2, where
    // its 458 pixels cover the controls while a job runs.
    m_printPanel = new QFrame(this);
    m_printPanel->setObjectName(QStringLiteral("PrintPanel"));
    m_printPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_printPanel->setAutoFillBackground(true);
    m_printPanel->setGeometry(464, 3, 458, 305);
    auto* progress = new QLabel(QStringLiteral("Právě probíhá tisk..."), m_printPanel);
    progress->setObjectName(QStringLiteral("Label2"));
    progress->move(184, 88);
    progress->adjustSize();
    QToolButton* abort =
        button(m_printPanel, "AbortBtn", QStringLiteral("Zrušit"), QRect(192, 248, 81, 33));
    connect(abort, &QToolButton::clicked, this, guarded(this, &TPrintForm::AbortBtnClick));
    m_printPanel->hide();

    // Enter and Esc pressed in these controls are to print and close, as they do elsewhere in the
    // dialog.
    for (QWidget* w : std::initializer_list<QWidget*>{m_listBox1, m_picPrintCheck, m_grayPrintCheck,
                                                      m_nrPrintCheck})
        w->installEventFilter(this);
    // Called by pageDone after each page. It handles user input too, unlike a mere repaint,
    // because a click on the abort button or Esc has to arrive while the job is running.
    betweenPages = [] { QApplication::processEvents(); };
}

// To be called before the dialog is shown: FormShow reads the mode. The record's name also goes
// into the job's title and the proposed name of a PDF file.
void TPrintForm::setPrintMode(PrintMode mode, const QString& recordName)
{
    m_mode = mode;
    m_recordName = recordName;
    m_label1->setText(mode == PrintMode::Seznam ? QStringLiteral("Tisk: Seznam všech")
                                                : QStringLiteral("Tisk: ") + recordName);
}

void TPrintForm::setPictureOption(bool available)
{
    m_picPrintCheck->setEnabled(available);
    m_picPrintCheck->setChecked(available);
}

bool TPrintForm::listMode() const
{
    return m_mode == PrintMode::Seznam;
}

// The printers are asked for once, when the dialog is first needed: asking costs time at start.
void TPrintForm::listPrinters()
{
    // Set before the printers are asked for, so an empty answer or an exception does not lead to
    // another try at the next showing.
    if (!m_printersListed) {
        m_printersListed = true;
        m_printers = offeredPrinters();
        m_listBox1->clear();
        m_listBox1->addItems(m_printers);
        m_printPanel->move(2, m_printPanel->y());
    }
    // The current printer is highlighted unless it is the first; again whenever it has changed
    // since, as the printer set-up changes it. The first is highlighted too when it is not the
    // default, which no highlight would print to.
    const QString current = m_printer.printer().printerName();
    // The same current printer as last time leaves the highlight alone, so a choice the user made
    // in the list survives closing and showing again.
    if (m_highlightedFor == current)
        return;
    m_highlightedFor = current;
    // A printer missing from the list gives -1 and no highlight. Row 2 is highlighted; row 0 only
    // when it is not the default printer.
    const int row = int(m_printers.indexOf(current));
    if (row > 0 || (row == 0 && current != defaultPrinterName()))
        m_listBox1->setCurrentRow(row);
    else
        m_listBox1->setCurrentRow(-1);
    // Called directly as well, because setCurrentRow sends no signal when the selection stays as
    // it was.
    describePrinter();
}

void TPrintForm::describePrinter()
{
    // The default printer is printed to with nothing highlighted: a screen reader says which.
    if (!m_printers.isEmpty())
        m_listBox1->setAccessibleDescription(
            QStringLiteral("Tisk na tiskárnu %1").arg(chosenPrinter()));
}

void TPrintForm::showEvent(QShowEvent* event)
{
    listPrinters();
    centreOnOwner(this);
    // The dialog already counts as visible here, which AllCheckChange requires. The printers come
    // first, so the list is ready before an error in the layout can end the command.
    runCommand([this] { FormShow(); });
    QDialog::showEvent(event);
}

void TPrintForm::FormShow()
{
    // The empty page replaces the preview of the last showing at once, so an old page is not left
    // standing if the new layout fails.
    QImage blank(210, 297, QImage::Format_RGB32);
    blank.fill(Qt::white);
    m_printPrew->setPixmap(QPixmap::fromImage(blank));
    const bool record = !listMode();
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_picPrintCheck, m_grayPrintCheck, m_nrPrintCheck, m_prevPrevBtn, m_nextPrevBtn})
        control->setEnabled(record);
    m_pageCntLabel->setVisible(record);
    if (record) {
        AllCheckChange();
        return;
    }
    // In list mode the preview is just a heading on the blank page. The pixmap set above is a copy
    // of the image, so the drawn image has to be set again, after the painter has ended.
    QPainter painter(&blank);
    painter.setPen(Qt::black);
    // drawText takes the baseline; adding the ascent puts the top of the letters 10 pixels down.
    painter.drawText(QPoint(5, 10 + painter.fontMetrics().ascent()),
                     QStringLiteral("Seznam záznamů"));
    painter.end();
    m_printPrew->setPixmap(QPixmap::fromImage(blank));
}

void TPrintForm::AllCheckChange()
{
    if (listMode() || !isVisible())
        return;
    // The options change what is on the pages and so perhaps their number. The whole strip is
    // rebuilt and the preview returns to page 1, since the page shown before may no longer exist.
    m_pageStrip =
        PageStrip(openRecord(), m_picPrintCheck->isChecked(), m_grayPrintCheck->isChecked(),
                  m_nrPrintCheck->isChecked(), WebPages::siteAddress());
    m_pageCount = m_pageStrip.pageCount();
    PrintPreview(1);
}

// Pages count from 1, and the callers keep page within m_pageCount. m_previewPage is set last, so
// it still names the page on view if drawing the new one throws.
void TPrintForm::PrintPreview(int page)
{
    m_printPrew->setPixmap(QPixmap::fromImage(m_pageStrip.preview(page)));
    m_pageCntLabel->setText(QStringLiteral("Strana %1 z %2").arg(page).arg(m_pageCount));
    m_previewPage = page;
}

void TPrintForm::PrevPrevBtnClick()
{
    if (m_previewPage > 1)
        PrintPreview(m_previewPage - 1);
}

void TPrintForm::NextPrevBtnClick()
{
    // Stops at the last page: on page 3 of 3 nothing happens.
    if (m_previewPage != m_pageCount)
        PrintPreview(m_previewPage + 1);
}

// Takes the highlighted printer, else the default one, else the first in the list when the default
// is not offered. It throws when there is nothing to choose from, so callers either check
// m_printers first or let the error end the command.
QString TPrintForm::chosenPrinter() const
{
    if (m_printers.isEmpty())
        throw VelmoraError(QStringLiteral("Vybraná tiskárna není platná."));
    // The highlighted printer; an entry un-highlighted with Ctrl+click means the default one.
    const QList<QListWidgetItem*> highlighted = m_listBox1->selectedItems();
    const int row = highlighted.isEmpty() ? -1 : m_listBox1->row(highlighted.first());
    if (row >= 0 && row < m_printers.size())
        return m_printers[row];
    const QString standard = defaultPrinterName();
    return m_printers.contains(standard) ? standard : m_printers.first();
}

void TPrintForm::SpeedButton1Click()
{
    // Events are handled between pages, so Enter can bring the user here again in the middle of a
    // job.
    if (m_printing)
        return;
    const QString printer = chosenPrinter();
    // The target is handed to each job; left from an earlier PDF, it would go along with a print
    // on paper.
    m_pdfTarget.clear();
    if (printer == PdfPrinterName) {
        const QString proposed =
            (listMode() ? QStringLiteral("Seznam záznamů") : m_recordName) + QStringLiteral(".pdf");
        m_pdfTarget = choosePdfFile()(this, proposed);
        if (m_pdfTarget.isEmpty())
            return; // cancelled: nothing printed, nothing said
    } else {
        m_printer.printer().setPrinterName(printer);
    }
    // The printer is fixed for the whole job. The highlight may change meanwhile, and afterSubmit
    // must ask about the queue the job really went to.
    m_jobPrinter = printer;
    m_printing = true;
    // Cleared for each job, since an abort of the previous one leaves it set.
    m_abortRequested = false;
    showCloseIcon(false);
    m_printPanel->show();
    m_printPanel->raise();
    int job = 0;
    try {
        job = listMode() ? PrintFileList() : PrintFile();
        afterSubmit(job);
    } catch (...) {
        // Undoes the same three things as the normal end below, then passes the error on. Without
        // it m_printing would stay set, and the dialog could neither print nor close again.
        m_printPanel->hide();
        m_printing = false;
        showCloseIcon(true);
        throw;
    }
    m_printPanel->hide();
    // Has to come before close(), which closeEvent refuses while a job is marked as running. An
    // aborted job returns 0 and also ends here, so the dialog closes after it too.
    m_printing = false;
    showCloseIcon(true);
    close();
}

void TPrintForm::showCloseIcon(bool shown)
{
    if (windowFlags().testFlag(Qt::WindowCloseButtonHint) == shown)
        return;
    // Showing the window again goes through showEvent: the dialog is centred anew and, for a
    // record, the pages are laid out afresh with the preview at page 1. This therefore has to
    // happen before PrintFile starts drawing, not during it.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowCloseButtonHint, shown);
    if (visible)
        show(); // new window flags hide the window
}

void TPrintForm::afterSubmit(int job)
{
    // 0 means nothing was handed over: aborted, no page chosen, or an error PrintFileList has
    // already reported.
    if (job == 0)
        return;
    const QString printer = m_jobPrinter;
    // Esc may have come while the document was handed over.
    if (pageDone()) {
        PrintJob::cancel(printer, job);
        return;
    }
    // A stopped queue is no failure: the job stays there, and the user is only told why no paper
    // comes out.
    if (PrintJob::queueStopped(printer))
        prompts().message(QStringLiteral("Tiskárna \"") + printer +
                          QStringLiteral("\" je zastavená. Úloha čeká v její frontě a vytiskne "
                                         "se, až bude tiskárna znovu spuštěna."));
}

// Only leaves a mark. The page being drawn is finished, and the job ends when pageDone next reads
// the flag; hiding the panel shows the user at once that the request was taken.
void TPrintForm::AbortBtnClick()
{
    m_abortRequested = true;
    m_printPanel->hide();
}

bool TPrintForm::pageDone()
{
    // Events go first: a click waiting in the queue sets the flag that the next line reads.
    betweenPages();
    return m_abortRequested;
}

namespace {

QString noneOfTheChosenPages(int pageCount)
{
    return QStringLiteral("Nastavení tisku vybírá jen strany, které tisk nemá (má %1 %2). "
                          "Nic nebylo vytištěno.")
        .arg(pageCount)
        .arg(pageCount == 1  ? QStringLiteral("stranu")
             : pageCount < 5 ? QStringLiteral("strany")
                             : QStringLiteral("stran"));
}

} // namespace

// Returns the job's number, or 0 when nothing was submitted. Exceptions are left to
// SpeedButton1Click, which keeps the dialog open.
int TPrintForm::PrintFile()
{
    PrintJob job(m_jobPrinter, m_printer.printer(),
                 QStringLiteral("Dravenot Velmora - ") + m_recordName, m_tempDir, m_pdfTarget);
    const QRect area(QPoint(0, 0), job.pageSize());
    // The print settings may pick a part of the pages. The result holds page numbers counted from
    // 1, not indexes, and may be empty.
    const QVector<int> pages = job.pagesToPrint(m_pageCount);
    if (pages.isEmpty()) {
        prompts().message(noneOfTheChosenPages(m_pageCount));
        return 0;
    }
    for (int i = 0; i < pages.size(); ++i) {
        // A new page is begun only between pages. For chosen pages 2 and 3 the job draws 2, begins
        // a page and draws 3; beginning one before the first would add an empty sheet.
        if (i > 0)
            job.newPage();
        job.painter().fillRect(area, Qt::white);
        // At the printer's resolution, a page at a time: text as text, the picture whole, the
        // page in its own proportions on any paper.
        m_pageStrip.drawPage(job.painter(), pages[i], fittedPage(area.size()));
        if (pageDone())
            return 0; // the document is dropped: nothing reaches the printer
    }
    return job.submit();
}

// Unlike PrintFile, it reports a std::exception itself and returns 0, so the dialog closes after
// the message. The names are taken from the index at the time of printing.
int TPrintForm::PrintFileList()
{
    const QString text = recordListText(m_records.names(), WebPages::siteAddress());
    try {
        m_printPanel->show();
        PrintJob job(m_jobPrinter, m_printer.printer(),
                     QStringLiteral("Dravenot Velmora - Seznam záznamů"), m_tempDir, m_pdfTarget);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSize(12);
        // The job has to exist before the layout, because the lines are laid out for its own
        // device and page size. Each QStringList is one page, so the total is known before the
        // first page is drawn.
        const QVector<QStringList> laidOut =
            listPages(text, font, job.painter().device(), job.pageSize());
        const QVector<int> pages = job.pagesToPrint(int(laidOut.size()));
        if (pages.isEmpty()) {
            prompts().message(noneOfTheChosenPages(int(laidOut.size())));
            return 0;
        }
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0)
                job.newPage();
            // Page numbers count from 1 and laidOut from 0: page 2 is laidOut[1]. The page keeps
            // its own number and the full total even when only some pages are printed.
            drawListPage(job.painter(), font, laidOut[pages[i] - 1], pages[i], int(laidOut.size()),
                         job.pageSize());
            if (pageDone())
                return 0;
        }
        return job.submit();
    } catch (const std::exception&) {
        prompts().message(QStringLiteral(
            "Nastala chyba. Zkontrolujte prosím, jestli je vaše tiskárna připojena."));
    }
    return 0;
}

void TPrintForm::closeEvent(QCloseEvent* event)
{
    // No closing while a job is sent.
    if (m_printing)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// FormKeyPress: Enter prints; Esc aborts a running job or closes the dialog.
void TPrintForm::keyPressEvent(QKeyEvent* event)
{
    // During a job this reaches SpeedButton1Click, which returns because m_printing is set.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        runCommand([this] { SpeedButton1Click(); });
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (m_printing)
            AbortBtnClick();
        else
            close();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TPrintForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterOrEsc(key)) {
            // The key is handled here and then stopped. Passed on as well, it could travel from
            // the control up to the dialog and act a second time.
            keyPressEvent(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
