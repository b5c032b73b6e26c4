#include "printer/PrintJob.h"

#include "base/Error.h"
#include "base/SystemError.h"
#include "record/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QPrintEngine>
#include <QUuid>
#include <cerrno>
#include <cstdlib>
#include <cups/cups.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString StalePrintCopies = QStringLiteral(".velmora-print-*.pdf");

// The printer engine tells no write error: a document cut short by a full disk lacks its end.
void requireWholePdf(const QString& path)
{
    QFile file(path);
    const qint64 size = file.size();
    if (size < 8 || !file.open(QIODevice::ReadOnly) || !file.seek(qMax<qint64>(0, size - 64)) ||
        !file.readAll().contains("%%EOF"))
        throw VelmoraError(QStringLiteral("Soubor PDF nebyl zapsán celý, zřejmě pro nedostatek "
                                          "místa na disku. Nic nebylo přepsáno."));
}

bool onOneFileSystem(const QString& folder, const QString& otherFolder)
{
    struct stat one = {};
    struct stat other = {};
    return ::stat(QFile::encodeName(folder).constData(), &one) == 0 &&
           ::stat(QFile::encodeName(otherFolder).constData(), &other) == 0 &&
           one.st_dev == other.st_dev;
}

// Puts the finished document in place of target, which is the old file or the whole new one.
void moveIntoPlace(const QString& finished, const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (onOneFileSystem(QFileInfo(finished).absolutePath(), folder)) {
        replaceFileDurably(finished, target);
        return;
    }
    // Another disk: a copy beside the target first. A copy that a crash left behind is removed
    // by the next print into that folder.
    QDir dir(folder);
    for (const QString& stale : dir.entryList({StalePrintCopies}, QDir::Files | QDir::Hidden))
        QFile::remove(folder + u'/' + stale);
    const QString copy = folder + QStringLiteral("/.velmora-print-") +
                         QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".pdf");
    try {
        copyWholeFile(finished, copy);
        replaceFileDurably(copy, target);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
    QFile::remove(finished);
}

// Qt writes a PDF's title as a literal of UTF-16 bytes, leaving a byte 13 raw, which readers
// take for a line end: "č" (U+010D) became "Ċ". Decomposed, "č" is "c" and a caron, neither
// with such a byte; what has one still is left out of the title (the pages hold the name).
QString pdfTitle(const QString& title)
{
    QString safe;
    for (QChar c : title.normalized(QString::NormalizationForm_D)) {
        if ((c.unicode() & 0xff) != 0x0d && (c.unicode() >> 8) != 0x0d)
            safe.append(c);
    }
    return safe;
}

} // namespace

JobChoices jobChoices(const QPrinter& printer)
{
    JobChoices choices;
    const auto addRanges = [&choices](const QPageRanges& ranges) {
        for (const QPageRanges::Range& range : ranges.toRangeList())
            choices.ranges.append({range.from, range.to});
    };
    if (printer.printRange() == QPrinter::PageRange)
        addRanges(printer.pageRanges());
    choices.lastFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    // The options of the queue that Qt's set-up keeps with the printer, as name, value, …
    // (its private property PPK_CupsOptions; a test pins it).
    QPrintEngine* engine = printer.printEngine();
    const QStringList options =
        engine ? engine->property(QPrintEngine::PrintEnginePropertyKey(0xfe00)).toStringList()
               : QStringList();
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        const QString& name = options[i];
        const QString& value = options[i + 1];
        if (name == QLatin1String("page-ranges"))
            addRanges(QPageRanges::fromString(value));
        else if (name == QLatin1String("page-set"))
            choices.set = value == QLatin1String("odd")    ? PageSet::Odd
                          : value == QLatin1String("even") ? PageSet::Even
                                                           : PageSet::All;
        else if (name == QLatin1String("outputorder"))
            choices.lastFirst = choices.lastFirst || value == QLatin1String("reverse");
        else
            choices.queueOptions.append({name.toUtf8(), value.toUtf8()});
    }
    const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
        choices.queueOptions.append({QByteArray("sides"), QByteArray("two-sided-long-edge")});
        break;
    case QPrinter::DuplexShortSide:
        choices.queueOptions.append({QByteArray("sides"), QByteArray("two-sided-short-edge")});
        break;
    case QPrinter::DuplexAuto:
        choices.queueOptions.append({QByteArray("sides"), landscape
                                                              ? QByteArray("two-sided-short-edge")
                                                              : QByteArray("two-sided-long-edge")});
        break;
    case QPrinter::DuplexNone:
        break;
    }
    return choices;
}

PrintJob::PrintJob(const QString& printerName, const QPrinter& settings, const QString& title,
                   const QString& workingFolder, const QString& pdfTarget)
    : m_printerName(printerName), m_title(title), m_pdfTarget(pdfTarget),
      m_copies(qMax(1, settings.copyCount())), m_choices(jobChoices(settings)),
      m_pdf(QPrinter::HighResolution)
{
    // Drawn in the working folder, which the next start empties: a job killed half-way leaves
    // nothing in the user's folders.
    QByteArray name = QFile::encodeName(workingFolder + QStringLiteral(".print-XXXXXX.pdf"));
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
        throw VelmoraError(QStringLiteral("Tiskovou úlohu nelze připravit: ") +
                           systemReason(errno));
    ::close(fd);
    m_path = QFile::decodeName(name);
    m_pdf.setOutputFormat(QPrinter::PdfFormat);
    m_pdf.setOutputFileName(m_path);
    // The page is drawn over the printable area: the printer's own edges are the only margins.
    QPageLayout layout = settings.pageLayout();
    if (!m_pdfTarget.isEmpty()) {
        layout.setUnits(QPageLayout::Point);
        layout.setMinimumMargins(PdfPrinterMargins);
    }
    layout.setMargins(layout.minimumMargins());
    m_pdf.setPageLayout(layout);
    m_pdf.setDocName(pdfTitle(title));
    m_pdf.setCreator(QStringLiteral("Dravenot Velmora"));
    if (!m_painter.begin(&m_pdf))
        throw VelmoraError(QStringLiteral("Tiskovou úlohu nelze připravit."));
}

PrintJob::~PrintJob()
{
    if (m_painter.isActive())
        m_painter.end();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

QVector<int> PrintJob::pagesToPrint(int pageCount) const
{
    return ::pagesToPrint(pageCount, m_choices.ranges, m_choices.set, m_choices.lastFirst);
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
    requireWholePdf(m_path);
    if (!m_pdfTarget.isEmpty()) {
        // A document of the user's, readable as any other they save.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther);
        const bool existed = QFileInfo::exists(m_pdfTarget);
        try {
            moveIntoPlace(m_path, m_pdfTarget);
        } catch (const VelmoraError& e) {
            // Told of the file the user chose, not of the copy on its way there.
            QString reason = e.message();
            const int named = int(reason.indexOf(QStringLiteral(": ")));
            if (named > 0 && reason.left(named).contains(u'/'))
                reason = reason.mid(named + 2);
            throw VelmoraError(QDir::toNativeSeparators(m_pdfTarget) + QStringLiteral(": ") +
                               reason +
                               (existed ? QStringLiteral(" Dosavadní soubor zůstal, jak byl.")
                                        : QStringLiteral(" Soubor nebyl vytvořen.")));
        }
        m_path.clear(); // it is the target now
        return 0;
    }
    const QByteArray copies = QByteArray::number(m_copies);
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : m_choices.queueOptions)
        count = cupsAddOption(name.constData(), value.constData(), count, &options);
    count = cupsAddOption("copies", copies.constData(), count, &options);
    // The paper the pages were laid out for, so that the queue neither scales nor moves them.
    const QByteArray media = m_pdf.pageLayout().pageSize().key().toUtf8();
    count = cupsAddOption("media", media.constData(), count, &options);
    const int job =
        cupsPrintFile(m_printerName.toUtf8().constData(), QFile::encodeName(m_path).constData(),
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
