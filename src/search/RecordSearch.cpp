/*
 * Searches a record's archive members for a query without regard to case. SearchText prepares the
 * query and a byte table once, so one object can serve many records. matchesMember tries the quick
 * byte search first and falls back to decoding the whole member when the bytes or the query do not
 * allow it. recordContentMatches opens the archive and feeds its members to that test.
 */
#include "search/RecordSearch.h"

#include "store/ArchiveReader.h"
#include "store/RecordFormat.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

// The initialisers build on each other: m_query needs m_locale and m_matcher needs m_query, so the
// members must stay declared in this order.
SearchText::SearchText(const QString& query, const QLocale& locale)
    : m_locale(locale), m_query(locale.toUpper(query)), m_matcher(m_query, Qt::CaseSensitive)
{
    QStringDecoder decode("windows-1250");
    QStringEncoder encode("windows-1250");
    if (!decode.isValid() || !encode.isValid())
        return; // every member goes the long way, through decodeText
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = char(byte);
        const QString upper = m_locale.toUpper(decode.decode(QByteArrayView(&raw, 1)));
        const QByteArray back = encode.encode(upper);
        // The entry stays 0 unless the capital is a single Windows-1250 byte. ß, for one, becomes
        // the two letters SS and so keeps 0.
        if (!encode.hasError() && back.size() == 1 && upper.size() == 1)
            m_upperByte[byte] = static_cast<unsigned char>(back[0]);
        // Clears the error left by a capital that could not be encoded; otherwise the following
        // bytes and the query would seem to fail too.
        encode.resetState();
    }
    // A query with characters outside Windows-1250 leaves m_ansiQuery empty, which turns the byte
    // search off.
    const QByteArray ansi = encode.encode(m_query);
    if (!encode.hasError())
        m_ansiQuery = ansi;
}

bool SearchText::matches(const QString& text) const
{
    return !m_query.isEmpty() && m_matcher.indexIn(m_locale.toUpper(text)) >= 0;
}

bool SearchText::matchesMember(const QByteArray& bytes) const
{
    if (m_query.isEmpty())
        return false;
    // A byte-order mark means the bytes are not Windows-1250, so the table must not be applied to
    // them.
    const bool hasMark = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
                         bytes.startsWith("\xFE\xFF");
    if (!hasMark && !m_ansiQuery.isEmpty()) {
        const int ansi = matchesAnsi(bytes);
        if (ansi >= 0)
            return ansi == 1;
    }
    return matches(decodeText(bytes).text);
}

// 1 or 0 when the bytes were searched as Windows-1250; -1 when a byte has no one-byte capital.
int SearchText::matchesAnsi(const QByteArray& bytes) const
{
    QByteArray upper(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(upper.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) {
        const unsigned char u = m_upperByte[in[i]];
        // Byte 0 is its own capital, so a 0 entry means "no capital" only for the other bytes.
        if (u == 0 && in[i] != 0)
            return -1;
        out[i] = u;
    }
    return memmem(upper.constData(), size_t(upper.size()), m_ansiQuery.constData(),
                  size_t(m_ansiQuery.size())) != nullptr;
}

bool recordContentMatches(const QString& archivePath, const QString& name,
                          const SearchText& text)
{
    ArchiveReader reader;
    reader.OpenArchive(archivePath);
    const int count = reader.MemberCount();
    // The text member is tried first; the table member is extracted only if the text holds no
    // match.
    for (const QString& member : {RecordNames::textMember(name), RecordNames::tableMember(name)}) {
        for (int i = 0; i < count; ++i) {
            if (reader.MemberPath(i) == member && text.matchesMember(reader.ExtractMember(i)))
                return true;
        }
    }
    return false;
}
