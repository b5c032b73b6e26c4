// The Deflate64 decoder on any stream: it ends, throws VelmoraError or gives bytes, never more
// memory than its window. The first byte chooses: below 128 the rest is decoded as it is; else
// the rest is what zlib encodes without matches (stored blocks, or literals in Huffman blocks,
// which Deflate and Deflate64 share) and must come back exactly.
#include "base/Error.h"
#include "record/Inflate64.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace {

QByteArray encodedWithoutMatches(const uint8_t* data, size_t size, bool stored)
{
    z_stream stream{};
    deflateInit2(&stream, stored ? 0 : 9, Z_DEFLATED, -15, 8, stored ? 0 : Z_HUFFMAN_ONLY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(size))), Qt::Uninitialized);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Decodes stream, handed over in pieces of a few bytes to reach every refill; at most limit.
QByteArray decoded(const QByteArray& stream, qint64 limit, bool* failed)
{
    qint64 at = 0;
    Inflate64 inflate([&](char* into, qint64 size) {
        const qint64 n = std::min<qint64>({size, qint64(stream.size()) - at, 7});
        std::memcpy(into, stream.constData() + at, size_t(n));
        at += n;
        return n;
    });
    QByteArray out;
    char chunk[4096];
    *failed = false;
    try {
        while (out.size() < limit) {
            const qint64 n = inflate.read(chunk, sizeof chunk);
            if (n == 0)
                break;
            if (n < 0 || n > qint64(sizeof chunk))
                std::abort();
            out.append(chunk, n);
        }
    } catch (const VelmoraError&) {
        *failed = true;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    bool failed = false;
    if (data[0] < 128) {
        decoded(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)), 8 << 20,
                &failed);
        return 0;
    }
    const QByteArray stream = encodedWithoutMatches(data + 1, size - 1, data[0] & 1);
    const QByteArray out = decoded(stream, qint64(size), &failed);
    if (failed || out != QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)))
        std::abort();
    return 0;
}
