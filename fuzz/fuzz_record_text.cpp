// The readers of the table and text members: any bytes decode, split and encode again without
// a crash; a table written back reads as the same lines, and a text as the same text.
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
    const QString member = textToMember(text);
    if (decodeText(encodeText(member, decoded.encoding)).text != member)
        std::abort();
    return 0;
}
