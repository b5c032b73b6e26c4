// The readers of the table and text members: any bytes decode, split and encode again without
// a crash, and a table written back reads as the same lines.
#include "record/RecordFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DecodedText decoded = decodeText(bytes);
    const QStringList lines = splitTableLines(decoded.text);
    const QString text = textFromMember(decoded.text);
    const QByteArray table = encodeText(joinTableLines(lines), decoded.encoding);
    if (splitTableLines(decodeText(table).text) != lines)
        std::abort();
    encodeText(textToMember(text), decoded.encoding);
    return 0;
}
