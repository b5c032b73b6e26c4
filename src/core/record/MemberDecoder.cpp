#include "record/MemberDecoder.h"

#include "base/Error.h"
#include "record/ArchiveError.h"
#include "record/Inflate64.h"

#include <QByteArray>
#include <QtEndian>
#include <archive.h>
#include <archive_entry.h>
#include <zip.h>

#include <exception>

void throwDamagedData()
{
    throw VelmoraError(archiveErrorCodeText(ZIP_ER_COMPRESSED_DATA));
}

namespace {

// LZMA, XZ and PPMd through libarchive's ZIP reader, which decodes them but reads whole
// archives only: it is handed the member as the one entry of an archive of its own, a local
// header followed by the member's data, which comes a chunk at a time.
class LibarchiveMember final : public MemberDecoder {
public:
    LibarchiveMember(const MemberCoding& coding, CompressedInput input);
    // The reader holds this object's address for its callback.
    LibarchiveMember(const LibarchiveMember&) = delete;
    LibarchiveMember& operator=(const LibarchiveMember&) = delete;

    qint64 read(char* into, qint64 size) override;

private:
    static la_ssize_t supply(archive*, void* self, const void** buffer);
    [[noreturn]] void fail();

    CompressedInput m_input;
    QByteArray m_header;
    bool m_headerGiven = false;
    bool m_dataBegun = false;
    quint16 m_method;
    quint64 m_size;
    QByteArray m_chunk;
    std::exception_ptr m_inputError; // an error of the input, kept from libarchive's C code
    struct Free {
        void operator()(archive* reader) const { archive_read_free(reader); }
    };
    std::unique_ptr<archive, Free> m_archive; // freed also when the constructor throws
};

QByteArray localHeader(const MemberCoding& coding)
{
    // Sizes without ZIP64: the member caps are far below 4 GiB, and a larger claim is refused.
    if (coding.compressedSize > 0xffffffffu || coding.size > 0xffffffffu)
        throwDamagedData();
    QByteArray header(30, '\0');
    auto* at = reinterpret_cast<uchar*>(header.data());
    qToLittleEndian<quint32>(0x04034b50, at);
    qToLittleEndian<quint16>(63, at + 4); // the version that knows these methods
    // No flags: libarchive decodes an LZMA member to its size, with or without the stream's end
    // marker (7-Zip writes either).
    qToLittleEndian<quint16>(coding.method, at + 8);
    qToLittleEndian<quint32>(quint32(coding.compressedSize), at + 18);
    qToLittleEndian<quint32>(quint32(coding.size), at + 22);
    qToLittleEndian<quint16>(1, at + 26);
    header.append('m');
    return header;
}

LibarchiveMember::LibarchiveMember(const MemberCoding& coding, CompressedInput input)
    : m_input(std::move(input)), m_header(localHeader(coding)), m_method(coding.method),
      m_size(coding.size), m_chunk(64 * 1024, '\0'), m_archive(archive_read_new())
{
    if (!m_archive)
        throw VelmoraError(archiveErrorCodeText(ZIP_ER_MEMORY));
    archive_read_support_format_zip_streamable(m_archive.get());
    // The CRC is compared by the reader of the member, against the archive's own record of it.
    archive_read_set_format_option(m_archive.get(), "zip", "ignorecrc32", "1");
    if (archive_read_open(m_archive.get(), this, nullptr, &LibarchiveMember::supply, nullptr) !=
        ARCHIVE_OK)
        fail();
    archive_entry* entry = nullptr;
    if (archive_read_next_header(m_archive.get(), &entry) != ARCHIVE_OK)
        fail();
}

la_ssize_t LibarchiveMember::supply(archive*, void* self, const void** buffer)
{
    auto* member = static_cast<LibarchiveMember*>(self);
    if (!member->m_headerGiven) {
        member->m_headerGiven = true;
        *buffer = member->m_header.constData();
        return member->m_header.size();
    }
    try {
        *buffer = member->m_chunk.constData();
        auto* chunk = reinterpret_cast<uchar*>(member->m_chunk.data());
        const qint64 n = member->m_input(member->m_chunk.data(), member->m_chunk.size());
        // LZMA's dictionary is allocated whole at its start, up to 4 GiB as the stream states
        // it; what it decodes never reaches back further than its own size, so that bounds it.
        if (!member->m_dataBegun && member->m_method == ZipMethod::Lzma && n >= 9) {
            const quint64 dictionary = qFromLittleEndian<quint32>(chunk + 5);
            const quint64 enough = qMax<quint64>(member->m_size, 4096);
            if (dictionary > enough)
                qToLittleEndian<quint32>(quint32(enough), chunk + 5);
        }
        member->m_dataBegun = true;
        return la_ssize_t(n);
    } catch (...) {
        member->m_inputError = std::current_exception();
        return ARCHIVE_FATAL;
    }
}

void LibarchiveMember::fail()
{
    if (m_inputError)
        std::rethrow_exception(m_inputError);
    throwDamagedData();
}

qint64 LibarchiveMember::read(char* into, qint64 size)
{
    const la_ssize_t n = archive_read_data(m_archive.get(), into, size_t(size));
    if (n < 0)
        fail();
    return qint64(n);
}

} // namespace

bool decoderReadsMethod(quint16 method)
{
    return method == ZipMethod::Deflate64 || method == ZipMethod::Lzma || method == ZipMethod::Xz ||
           method == ZipMethod::Ppmd;
}

std::unique_ptr<MemberDecoder> makeMemberDecoder(const MemberCoding& coding, CompressedInput input)
{
    if (coding.method == ZipMethod::Deflate64)
        return std::make_unique<Inflate64>(std::move(input));
    if (decoderReadsMethod(coding.method))
        return std::make_unique<LibarchiveMember>(coding, std::move(input));
    throw VelmoraError(archiveErrorCodeText(ZIP_ER_COMPNOTSUPP));
}
