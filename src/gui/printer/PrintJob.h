#pragma once

#include "print/PageLayout.h"

#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QVector>

#include <utility>

// What the printer set-up chose for a job beyond paper, orientation and copies. The pages to
// print are chosen by the job itself, for the PDF printer too; the rest goes to the printer
// system with the document.
struct JobChoices {
    QVector<std::pair<int, int>> ranges; // empty: every page
    PageSet set = PageSet::All;
    bool lastFirst = false;
    QVector<std::pair<QByteArray, QByteArray>> queueOptions;
};
JobChoices jobChoices(const QPrinter& printer);

// A PDF page of the PDF printer keeps the margins of an ordinary printer of its paper (a quarter
// of an inch, as the system's generic printers have), so that it prints whole later on.
inline const QMarginsF PdfPrinterMargins(18, 18, 18, 18); // points

// A print job of ours: its pages are drawn into a PDF in the working folder, and only the finished
// and whole document is handed to the printer system. An abort before that drops the document,
// so nothing is printed; Qt's own abort does not stop a CUPS job. A job of the PDF printer is
// moved into place only when whole and synced, so that an abort, a crash or a full disk leaves
// the old file as it was and no half a PDF.
class PrintJob {
public:
    // settings gives the paper, orientation and copies; throws VelmoraError when the document
    // cannot be started. With a pdfTarget the job writes that file instead of printing.
    PrintJob(const QString& printerName, const QPrinter& settings, const QString& title,
             const QString& workingFolder, const QString& pdfTarget = {});
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    QPainter& painter() { return m_painter; }
    // The printable area in device pixels; the painter's origin is its top left corner.
    QSize pageSize() const;
    // The pages of a document of pageCount pages that the job prints, in their order.
    QVector<int> pagesToPrint(int pageCount) const;
    void newPage();
    // Ends the document and hands it to the printer; returns the printer system's job number
    // (0 for a PDF file, which is then in place). Throws VelmoraError when the printer does not
    // take it.
    int submit();
    // Cancels a job that the printer system has taken; a job already done stays done.
    static void cancel(const QString& printerName, int job);
    // True when the queue is stopped: it takes jobs and holds them.
    static bool queueStopped(const QString& printerName);

private:
    QString m_printerName;
    QString m_title;
    QString m_pdfTarget;
    int m_copies = 1;
    JobChoices m_choices;
    QString m_path; // the document being drawn, in the working folder
    QPrinter m_pdf;
    QPainter m_painter;
};
