// Opening an archive into a working folder, as opening a record does: any bytes either unpack
// inside the folder or fail with an error, and nothing is written outside it.
#include "base/Error.h"
#include "record/ArchiveReader.h"
#include "record/SafeFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    const QString archive = root.filePath(QStringLiteral("record.vmz"));
    const QString temp = root.filePath(QStringLiteral("TEMP"));
    QDir(temp).removeRecursively();
    QDir().mkpath(temp);
    writeWholeFile(archive, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        ArchiveReader reader;
        reader.OpenArchive(archive);
        reader.ExtractAllTo(temp);
        for (int i = 0; i < reader.MemberCount(); ++i)
            reader.ExtractMember(i);
    } catch (const VelmoraError&) {
    }
    // Only the archive and the working folder may exist in the root.
    const QStringList entries =
        QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (entries.size() != 2)
        std::abort();
    return 0;
}
