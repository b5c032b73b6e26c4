#include "printer/PrintJob.h"

#include "base/Error.h"
#include "record/SafeFile.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cups/cups.h>

PrintJob::PrintJob(const QString& printerName, const QPrinter& settings, const QString& title,
                   const QString& workingFolder, const QString& pdfTarget)
    : m_printerName(printerName), m_title(title), m_pdfTarget(pdfTarget),
      m_copies(qMax(1, settings.copyCount())),
      m_file(std::make_unique<QTemporaryFile>(
          pdfTarget.isEmpty() ? workingFolder + QStringLiteral(".print-XXXXXX.pdf")
                              : QFileInfo(pdfTarget).absolutePath() +
                                    QStringLiteral("/.velmora-print-XXXXXX.pdf"))),
      m_pdf(QPrinter::HighResolution)
{
    if (!m_file->open())
        throw VelmoraError(
            QStringLiteral("Tiskovou úlohu nelze připravit: %1").arg(m_file->errorString()));
    m_file->close();
    m_pdf.setOutputFormat(QPrinter::PdfFormat);
    m_pdf.setOutputFileName(m_file->fileName());
    // The page is drawn over the printable area: the printer's own edges are the only margins.
    QPageLayout layout = settings.pageLayout();
    if (!m_pdfTarget.isEmpty())
        layout.setMinimumMargins({}); // a PDF page is printable to its edges
    layout.setMargins(layout.minimumMargins());
    m_pdf.setPageLayout(layout);
    m_pdf.setDocName(title);
    m_pdf.setCreator(QStringLiteral("Dravenot Velmora"));
    if (!m_painter.begin(&m_pdf))
        throw VelmoraError(QStringLiteral("Tiskovou úlohu nelze připravit."));
}

PrintJob::~PrintJob()
{
    if (m_painter.isActive())
        m_painter.end();
}

QSize PrintJob::pageSize() const
{
    return m_pdf.pageLayout().paintRectPixels(m_pdf.resolution()).size();
}

void PrintJob::newPage()
{
    if (!m_pdf.newPage())
        throw VelmoraError(QStringLiteral("Tiskovou úlohu nelze připravit."));
}

int PrintJob::submit()
{
    if (!m_painter.end())
        throw VelmoraError(QStringLiteral("Tiskovou úlohu nelze připravit."));
    if (!m_pdfTarget.isEmpty()) {
        // A document of the user's, readable as any other they save.
        m_file->setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                               QFile::ReadOther);
        replaceFileDurably(m_file->fileName(), m_pdfTarget);
        m_file->setAutoRemove(false); // it is the target now
        return 0;
    }
    const QByteArray copies = QByteArray::number(m_copies);
    cups_option_t* options = nullptr;
    int count = cupsAddOption("copies", copies.constData(), 0, &options);
    // The paper the pages were laid out for, so that the queue neither scales nor moves them.
    const QByteArray media = m_pdf.pageLayout().pageSize().key().toUtf8();
    count = cupsAddOption("media", media.constData(), count, &options);
    const int job = cupsPrintFile(m_printerName.toUtf8().constData(),
                                  QFile::encodeName(m_file->fileName()).constData(),
                                  m_title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0)
        throw VelmoraError(QString::fromUtf8(cupsLastErrorString()));
    return job;
}

void PrintJob::cancel(const QString& printerName, int job)
{
    cupsCancelJob2(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(), job, 0);
}

bool PrintJob::queueStopped(const QString& printerName)
{
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(), nullptr);
    if (!dest)
        return false;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool stopped = state && QByteArray(state) == "5"; // IPP_PSTATE_STOPPED
    cupsFreeDests(1, dest);
    return stopped;
}
