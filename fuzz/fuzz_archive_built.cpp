// Valid ZIP archives built from the input, as other tools write them: raw member names with or
// without the UTF-8 mark, stored or deflated, with or without data descriptors, some with a
// wrong CRC; and members of the methods that 7-Zip writes (Deflate64, LZMA, XZ, PPMd) whose
// stored data is the input's. Opening one writes nothing outside its working folder, and every
// member whose CRC is wrong is refused when read. The input, member by member:
//   byte: name length (% 24); the name's bytes; byte: bit 0 UTF-8 mark, bit 1 deflated,
//   bit 2 data descriptor, bit 3 wrong CRC, bits 4-6 one of the 7-Zip methods (1-4) and then
//   the data is stored as it is; two bytes: data length (% 4096); the data; for a 7-Zip
//   method, three bytes: the size it decodes to (% 2 MiB) and four: the CRC of what it decodes
//   to.
#include "RawDeflate.h"
#include "base/Error.h"
#include "record/ArchiveReader.h"
#include "record/SafeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <zlib.h>

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    uint8_t byte() { return atEnd() ? 0 : m_data[m_at++]; }
    QByteArray bytes(int count)
    {
        QByteArray out;
        for (int i = 0; i < count; ++i)
            out += char(byte());
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

void put16(QByteArray& out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

struct Built {
    QByteArray zip;
    QVector<bool> wrongCrc;
};

Built build(Input& in)
{
    Built built;
    QByteArray central;
    const int count = in.byte() % 6;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = in.bytes(in.byte() % 24);
        const uint8_t form = in.byte();
        const int length = (in.byte() | in.byte() << 8) % 4096;
        const QByteArray data = in.bytes(length);
        constexpr std::array<quint16, 4> SevenZipMethods = {9, 14, 95, 98};
        const int sevenZip = (form >> 4 & 7) % 5;
        const bool deflated = form & 2 && !sevenZip, descriptor = form & 4;
        const bool wrongCrc = form & 8 && !sevenZip;
        const quint16 method = sevenZip ? SevenZipMethods[size_t(sevenZip - 1)] : deflated ? 8 : 0;
        const QByteArray stored = deflated ? rawDeflate(data) : data;
        quint32 size = quint32(data.size());
        quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
        if (sevenZip) {
            size = quint32(in.byte() | in.byte() << 8 | in.byte() << 16) % (2u << 20);
            crc = quint32(in.byte() | in.byte() << 8 | in.byte() << 16) | quint32(in.byte()) << 24;
        }
        if (wrongCrc)
            crc ^= 0x5A5A5A5A;
        const quint16 flags = quint16((form & 1 ? 0x800 : 0) | (descriptor ? 0x8 : 0));
        const quint32 offset = quint32(built.zip.size());
        auto header = [&](QByteArray& out, bool inLocal) {
            put16(out, sevenZip ? 63 : 20);
            put16(out, flags);
            put16(out, method);
            put16(out, 0);
            put16(out, 0x21);
            const bool later = inLocal && descriptor;
            put32(out, later ? 0 : crc);
            put32(out, later ? 0 : quint32(stored.size()));
            put32(out, later ? 0 : size);
            put16(out, quint16(name.size()));
            put16(out, 0);
        };
        put32(built.zip, 0x04034b50);
        header(built.zip, true);
        built.zip += name + stored;
        if (descriptor) {
            put32(built.zip, 0x08074b50);
            put32(built.zip, crc);
            put32(built.zip, quint32(stored.size()));
            put32(built.zip, size);
        }
        put32(central, 0x02014b50);
        put16(central, 20);
        header(central, false);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, offset);
        central += name;
        built.wrongCrc.append(wrongCrc);
    }
    const quint32 centralOffset = quint32(built.zip.size());
    built.zip += central;
    put32(built.zip, 0x06054b50);
    put32(built.zip, 0);
    put16(built.zip, quint16(count));
    put16(built.zip, quint16(count));
    put32(built.zip, quint32(central.size()));
    put32(built.zip, centralOffset);
    put16(built.zip, 0);
    return built;
}

QStringList tree(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The current folder is one of ours, so that a name taken relative to it shows.
    static QTemporaryDir root;
    static const bool moved = ::chdir(QFile::encodeName(root.path()).constData()) == 0;
    if (!moved)
        std::abort();
    const QString archive = root.filePath(QStringLiteral("record.vmz"));
    const QString temp = root.filePath(QStringLiteral("TEMP"));
    QDir(temp).removeRecursively();
    QDir().mkpath(temp);
    Input in(data, size);
    const Built built = build(in);
    writeWholeFile(archive, built.zip);
    const QStringList before = tree(root.path());
    try {
        ArchiveReader reader;
        reader.OpenArchive(archive);
        for (int i = 0; i < reader.MemberCount(); ++i) {
            bool refused = false;
            try {
                reader.ExtractMember(i);
            } catch (const VelmoraError&) {
                refused = true;
            }
            if (i < built.wrongCrc.size() && built.wrongCrc[i] && !refused)
                std::abort(); // a damaged member read as good
        }
        reader.ExtractAllTo(temp);
    } catch (const VelmoraError&) {
    }
    // Beside the archive, only the working folder's content may have changed.
    for (const QString& entry : tree(root.path())) {
        if (!before.contains(entry) && !entry.startsWith(temp + u'/'))
            std::abort();
    }
    return 0;
}
