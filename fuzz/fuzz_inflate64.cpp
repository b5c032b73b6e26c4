// The Deflate64 decoder on any stream: it ends, throws VelmoraError or gives bytes, never more
// memory than its window. The first byte chooses: below 128 the rest is decoded as it is; else
// the rest is what zlib encodes without matches (stored blocks, or literals in Huffman blocks,
// which Deflate and Deflate64 share) and must come back exactly.
#include "RawDeflate.h"
#include "base/Error.h"
#include "record/Inflate64.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace {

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
    // Stored blocks, or literals alone in Huffman blocks.
    const bool stored = data[0] & 1;
    const QByteArray stream =
        rawDeflate(QByteArrayView(data + 1, qsizetype(size - 1)), stored ? 0 : 9,
                   stored ? Z_DEFAULT_STRATEGY : Z_HUFFMAN_ONLY);
    const QByteArray out = decoded(stream, qint64(size), &failed);
    if (failed || out != QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)))
        std::abort();
    return 0;
}
