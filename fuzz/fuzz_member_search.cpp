// The content search of one member against a plain reference: the member decoded as a record
// member, upper-cased by QString::toUpper and searched whole. The input gives the query, the
// places where the member is cut into chunks, and the member:
//   byte 0: query length q; bytes 1..q: the query (UTF-8); byte q+1: count c of cuts;
//   c bytes: the chunk lengths; the rest: the member.
#include "record/RecordFormat.h"
#include "search/RecordSearch.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    if (input.isEmpty())
        return 0;
    qsizetype at = 0;
    const int queryLength = uchar(input[at++]) % 16;
    const QString query = QString::fromUtf8(input.mid(at, queryLength));
    at += queryLength;
    QList<int> cuts;
    if (at < input.size()) {
        const int count = uchar(input[at++]) % 8;
        for (int i = 0; i < count && at < input.size(); ++i)
            cuts.append(uchar(input[at++]));
    }
    const QByteArray member = input.mid(at);

    const QString upperQuery = query.toUpper();
    const bool expected =
        !upperQuery.isEmpty() && decodeText(member).text.toUpper().contains(upperQuery);
    const SearchText text(query, QLocale::c());
    MemberSearch search(text);
    bool found = false;
    qsizetype from = 0;
    for (const int cut : std::as_const(cuts)) {
        found = search.add(
            QByteArrayView(member).sliced(from, qMin<qsizetype>(cut, member.size() - from)));
        from += qMin<qsizetype>(cut, member.size() - from);
        if (found)
            break;
    }
    if (!found)
        found = search.add(QByteArrayView(member).sliced(from)) || search.finish();
    if (found != expected)
        std::abort();
    return 0;
}
