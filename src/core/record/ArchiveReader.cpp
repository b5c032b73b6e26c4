#include "record/ArchiveReader.h"

#include "record/RecordFormat.h"

#include "base/Error.h"
#include "base/SystemError.h"
#include "record/ArchiveError.h"
#include "record/ArchiveLibrary.h"
#include "record/MemberDecoder.h"
#include "record/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <zip.h>
#include <zlib.h>

namespace {

[[noreturn]] void fail(zip* archive)
{
    throw VelmoraError(archiveErrorText(zip_get_error(archive)));
}

// A member name that stays inside the target folder: relative, forward slashes, no "..", and
// no leading ":", which Qt's file functions would take for a resource path.
bool isSafeMemberPath(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u':') || name.contains(u'\\'))
        return false;
    const auto parts = name.split(u'/');
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

[[noreturn]] void failOpening(zip_error_t* error)
{
    const QString text = archiveErrorText(error);
    zip_error_fini(error);
    throw VelmoraError(text);
}

} // namespace

QString archiveLibraryName()
{
    return QStringLiteral("libzip");
}

bool archiveLibraryWorks()
{
    return zip_compression_method_supported(ZIP_CM_DEFLATE, 1) != 0 &&
           zip_compression_method_supported(ZIP_CM_DEFLATE, 0) != 0;
}

std::function<bool()>& archiveLibraryCheck()
{
    static std::function<bool()> check = [] { return archiveLibraryWorks(); };
    return check;
}

QString missingLibraryMessage()
{
    return QStringLiteral("Nebyla nalezena kihovna \"%1\", která je potřeba pro spuštění Dravenot "
                          "Velmora.\n\rStáhněte prosím Velmora znovu z %2")
        .arg(archiveLibraryName(), QStringLiteral(VELMORA_WEB_ADDRESS));
}

ArchiveReader::~ArchiveReader()
{
    CloseArchive();
}

void ArchiveReader::OpenArchive(const QString& path)
{
    CloseArchive();
    const QByteArray name = QFile::encodeName(path);
    // A record's archive is mostly a few kilobytes: read at once and opened from memory, it is
    // spared the library's many small reads and seeks, the larger part of a content search. A
    // larger one, or one that cannot be read so, is opened by its path, which reads only the
    // parts it needs; what is not a regular file is refused here, as a named pipe would block
    // the library's open for good.
    m_bytes = readSmallFile(path, MaxReadWhole).value_or(QByteArray());
    if (!m_bytes.isEmpty()) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source =
            zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
        zip* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        if (!archive) {
            zip_source_free(source);
            m_bytes.clear();
            failOpening(&error);
        }
        zip_error_fini(&error);
        m_archive = archive;
        return;
    }
    int code = 0;
    zip* archive = zip_open(name.constData(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        failOpening(&error);
    }
    m_archive = archive;
}

void ArchiveReader::requireOpen() const
{
    if (!m_archive)
        throw VelmoraError(QStringLiteral("Archiv není otevřen."));
}

int ArchiveReader::MemberCount() const
{
    requireOpen();
    return int(zip_get_num_entries(m_archive, 0));
}

StoredMemberName ArchiveReader::StoredName(int index) const
{
    requireOpen();
    const char* raw = zip_get_name(m_archive, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    if (!raw)
        fail(m_archive);
    // The strict reading gives the raw bytes back only for a name marked as UTF-8 (or ASCII,
    // which reads the same either way); an unmarked one it converts.
    const char* strict = zip_get_name(m_archive, zip_uint64_t(index), ZIP_FL_ENC_STRICT);
    return {QByteArray(raw), strict == raw};
}

void ArchiveReader::SetRecordMembers(const QStringList& names)
{
    m_recordMembers = names;
}

QString ArchiveReader::MemberPath(int index) const
{
    return memberNameText(StoredName(index), m_recordMembers);
}

qint64 ArchiveReader::memberSize(int index) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0)
        fail(m_archive);
    if (!(stat.valid & ZIP_STAT_SIZE))
        return 0;
    if (stat.size > zip_uint64_t(MaxMemberSize))
        throw VelmoraError(QStringLiteral("Položka archivu \"") + MemberPath(index) +
                           QStringLiteral("\" je příliš velká."));
    return qint64(stat.size);
}

qint64 ArchiveReader::MemberSize(int index) const
{
    requireOpen();
    return memberSize(index);
}

QByteArray ArchiveReader::ExtractMember(int index) const
{
    requireOpen();
    const qint64 size = memberSize(index); // a member over the cap is refused unread
    QByteArray bytes;
    bytes.reserve(size);
    ReadMember(index, size, [&](QByteArrayView chunk) {
        bytes += chunk;
        return true;
    });
    return bytes;
}

void ArchiveReader::ReadMember(int index, qint64 limit,
                               const std::function<bool(QByteArrayView)>& take) const
{
    requireOpen();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0)
        fail(m_archive);
    // A method that 7-Zip writes and the library cannot read is decoded here from the member's
    // stored bytes; an encrypted member is left to the library, which refuses it.
    const bool decodedHere =
        (stat.valid & ZIP_STAT_COMP_METHOD) && (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
        stat.encryption_method == ZIP_EM_NONE && decoderReadsMethod(stat.comp_method) &&
        !zip_compression_method_supported(stat.comp_method, 0);
    zip_file_t* file =
        zip_fopen_index(m_archive, zip_uint64_t(index), decodedHere ? ZIP_FL_COMPRESSED : 0);
    if (!file)
        fail(m_archive);
    const auto closeFile = qScopeGuard([file] { zip_fclose(file); });
    // An error that already names the member, raised through the decoder as well.
    struct MemberError : VelmoraError {
        using VelmoraError::VelmoraError;
    };
    const auto damaged = [&](const QString& why) {
        return MemberError(QStringLiteral("Položka archivu \"") + MemberPath(index) +
                           QStringLiteral("\"") + why);
    };
    const auto readStored = [&](char* into, qint64 size) {
        const zip_int64_t n = zip_fread(file, into, zip_uint64_t(size));
        if (n < 0)
            throw damaged(QStringLiteral(": ") + archiveErrorText(zip_file_get_error(file)));
        return qint64(n);
    };
    // A decoder's error is told as the member's; one of the stored bytes already names it.
    const auto decoding = [&](const auto& step) {
        try {
            return step();
        } catch (const MemberError&) {
            throw;
        } catch (const VelmoraError& e) {
            throw damaged(QStringLiteral(": ") + e.message());
        }
    };
    std::unique_ptr<MemberDecoder> decoder;
    if (decodedHere)
        decoder = decoding([&] {
            return makeMemberDecoder(
                {stat.comp_method, quint64(stat.comp_size), quint64(stat.size)}, readStored);
        });
    uLong crc = crc32(0, nullptr, 0);
    const auto read = [&](char* into, qint64 size) {
        if (!decoder)
            return readStored(into, size);
        const qint64 n = decoding([&] { return decoder->read(into, size); });
        crc = crc32(crc, reinterpret_cast<const Bytef*>(into), uInt(n));
        return n;
    };
    char chunk[32 * 1024];
    bool taking = true;
    qint64 left = limit;
    qint64 total = 0;
    while (left > 0) {
        const qint64 n = read(chunk, qMin<qint64>(left, sizeof chunk));
        if (n == 0)
            break; // the end, where the library has compared the CRC
        // The rest is still read after the taker has what it wants: the CRC is compared only
        // at the member's end, and a damaged member must never pass for a good one.
        if (taking)
            taking = take(QByteArrayView(chunk, n));
        left -= n;
        total += n;
    }
    if (left == 0 && read(chunk, 1) != 0)
        throw damaged(QStringLiteral(" je delší, než archiv uvádí."));
    const auto crcError = [&] {
        return damaged(QStringLiteral(": ") + archiveErrorCodeText(ZIP_ER_CRC));
    };
    if (decoder) {
        // What the library does for its own methods: the whole member, and its CRC.
        if (quint64(total) != stat.size)
            throw damaged(QStringLiteral(": ") + archiveErrorCodeText(ZIP_ER_COMPRESSED_DATA));
        if (crc != stat.crc)
            throw crcError();
    }
    // The library compares no CRC for a member without data, which must have the CRC of nothing.
    if (total == 0 && (stat.valid & ZIP_STAT_CRC) && stat.crc != 0)
        throw crcError();
}

void ArchiveReader::ExtractAllTo(const QString& folder, const QHash<QString, QString>& renamed)
{
    requireOpen();
    const int count = MemberCount();
    // A crafted archive may not fill the disk: its size is checked before anything is written.
    if (count > MaxUnpackedMembers)
        throw VelmoraError(
            QStringLiteral("Archiv má více než %1 položek.").arg(MaxUnpackedMembers));
    qint64 total = 0;
    for (int i = 0; i < count; ++i)
        total += memberSize(i);
    if (total > MaxUnpackedSize)
        throw VelmoraError(QStringLiteral("Archiv je po rozbalení větší než %1 MiB.")
                               .arg(MaxUnpackedSize / (1024 * 1024)));
    for (int i = 0; i < count; ++i) {
        const QString name = MemberPath(i);
        const QString path =
            isSafeMemberPath(name) ? pathInside(folder, renamed.value(name, name)) : QString();
        if (path.isEmpty())
            throw VelmoraError(QStringLiteral("Neplatný název položky archivu: \"") + name + u'"');
        if (name.endsWith(u'/'))
            continue; // a folder entry
        const QString parent = QFileInfo(path).path();
        if (!QDir().mkpath(parent))
            throw VelmoraError(QStringLiteral("Nelze vytvořit složku \"") + parent +
                               QStringLiteral("\"."));
        writeWholeFile(path, ExtractMember(i));
    }
}

void ArchiveReader::CloseArchive()
{
    if (m_archive) {
        zip_discard(m_archive);
        m_archive = nullptr;
    }
    m_bytes.clear(); // after the archive that reads from it
}

QString recordMemberStem(const ArchiveReader& reader, const QString& name)
{
    QString stem;
    int tables = 0;
    int texts = 0;
    for (int i = 0, count = reader.MemberCount(); i < count; ++i) {
        const QString member = reader.MemberPath(i);
        if (member.compare(RecordNames::tableMember(name), Qt::CaseInsensitive) == 0 ||
            member.compare(RecordNames::textMember(name), Qt::CaseInsensitive) == 0)
            return name;
        const bool table = member.endsWith(QLatin1String(".tbl"), Qt::CaseInsensitive);
        const bool text = member.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
        if ((!table && !text) || member.contains(u'/'))
            continue;
        tables += table;
        texts += text;
        const QString memberStem = member.chopped(4);
        if (stem.isNull())
            stem = memberStem;
        else if (stem.compare(memberStem, Qt::CaseInsensitive) != 0)
            return name;
    }
    return tables <= 1 && texts <= 1 && !stem.isNull() ? stem : name;
}

QString takeRecordMembers(ArchiveReader& reader, const QString& name)
{
    const auto membersOf = [](const QString& stem) {
        return QStringList{RecordNames::tableMember(stem), RecordNames::textMember(stem),
                           RecordNames::pictureMember(stem)};
    };
    reader.SetRecordMembers(membersOf(name));
    const QString stem = recordMemberStem(reader, name);
    if (stem != name)
        reader.SetRecordMembers(membersOf(stem));
    return stem;
}

void requireWholeArchive(const QString& path)
{
    ArchiveReader reader;
    reader.OpenArchive(path);
    const int count = reader.MemberCount();
    if (count > ArchiveReader::MaxUnpackedMembers)
        return;
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        total += reader.MemberSize(i);
        if (total > ArchiveReader::MaxUnpackedSize)
            return;
        reader.ReadMember(i, ArchiveReader::MaxMemberSize, [](QByteArrayView) { return true; });
    }
}
