#include "search/RecordSearch.h"

#include "base/Error.h"
#include "record/ArchiveReader.h"
#include "record/RecordFormat.h"
#include "record/RecordIndex.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The capitals of the Basic Multilingual Plane as QString::toUpper gives them, one unit for one
// unit; 0 for a surrogate and for a character whose capital is longer (ß gives SS).
const std::array<char16_t, 0x10000>& planeCapitals()
{
    static const auto table = [] {
        auto capitals = std::make_unique<std::array<char16_t, 0x10000>>();
        QString block(256, Qt::Uninitialized);
        for (int high = 0; high < 256; ++high) {
            const char16_t first = char16_t(high << 8);
            if (QChar::isSurrogate(first))
                continue; // left 0
            for (int low = 0; low < 256; ++low)
                block[low] = QChar(char16_t(first + low));
            // Most blocks have no longer capital, and are upper-cased as one string.
            const QString upper = block.toUpper();
            for (int low = 0; low < 256; ++low) {
                const QString one =
                    upper.size() == 256 ? QString(upper[low]) : QString(block[low]).toUpper();
                (*capitals)[first + low] = one.size() == 1 ? one[0].unicode() : 0;
            }
        }
        return capitals;
    }();
    return *table;
}

// Only a few languages case some letters their own way; for the others the locale's capitals
// are those of Qt's own tables, which are several times faster.
bool casesItsOwnWay(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Turkish:
    case QLocale::Azerbaijani:
    case QLocale::Lithuanian:
    case QLocale::Greek:
        return true;
    default:
        return false;
    }
}

} // namespace

QString upperCased(const QString& text, const QLocale& locale)
{
    if (casesItsOwnWay(locale))
        return locale.toUpper(text);
    // Through the table, which gives what QString::toUpper gives; a character whose capital is
    // longer, one beyond the plane that has a capital, or a lone surrogate sends the text the
    // long way.
    const std::array<char16_t, 0x10000>& capitals = planeCapitals();
    QString upper(text.size(), Qt::Uninitialized);
    const auto* in = reinterpret_cast<const char16_t*>(text.utf16());
    char16_t* out = reinterpret_cast<char16_t*>(upper.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = in[i];
        const char16_t capital = capitals[c];
        if (capital != 0 || c == 0) {
            out[i] = capital;
        } else if (!QChar::isSurrogate(c)) {
            return text.toUpper();
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t point = QChar::surrogateToUcs4(c, in[i + 1]);
            if (QChar::toUpper(point) != point)
                return text.toUpper();
            out[i] = c;
            out[i + 1] = in[i + 1];
            ++i;
        } else {
            return text.toUpper(); // a lone surrogate, which Qt replaces
        }
    }
    return upper;
}

SearchText::SearchText(const QString& query, const QLocale& locale)
    : m_locale(locale), m_query(upperCased(query, locale)), m_matcher(m_query, Qt::CaseSensitive)
{
    // The code page's characters byte by byte. No encoder: its error, once raised by a capital
    // outside the code page, stays raised for every byte after it.
    QStringDecoder decode("windows-1250");
    if (!decode.isValid())
        return; // every member goes the long way, through decodeText
    std::array<QChar, 256> characters{};
    QHash<char16_t, unsigned char> bytes;
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = char(byte);
        const QString one = decode.decode(QByteArrayView(&raw, 1));
        decode.resetState();
        if (one.size() == 1 && one[0] != QChar::ReplacementCharacter) {
            characters[byte] = one[0];
            bytes.insert(one[0].unicode(), static_cast<unsigned char>(byte));
        }
    }
    for (int byte = 1; byte < 256; ++byte) {
        const QString upper = upperCased(QString(characters[byte]), m_locale);
        if (!characters[byte].isNull() && upper.size() == 1)
            m_upperByte[byte] = bytes.value(upper[0].unicode(), 0);
    }
    QByteArray ansi;
    for (const QChar c : std::as_const(m_query)) {
        if (!bytes.contains(c.unicode()))
            return; // not in the code page: members are decoded to be searched
        ansi += char(bytes.value(c.unicode()));
    }
    m_ansiQuery = ansi;
}

bool SearchText::matches(const QString& text) const
{
    return !m_query.isEmpty() && m_matcher.indexIn(upperCased(text, m_locale)) >= 0;
}

QList<TextRange> SearchText::matchesIn(const QString& text) const
{
    QList<TextRange> found;
    if (m_query.isEmpty())
        return found;
    const QString upper = upperCased(text, m_locale);
    if (upper.size() == text.size()) { // one capital unit for each unit of text
        for (qsizetype at = m_matcher.indexIn(upper); at >= 0;
             at = m_matcher.indexIn(upper, at + m_query.size()))
            found.append({at, m_query.size()});
        return found;
    }
    // Some capital is longer (ß gives SS): each unit of the capitals remembers its character.
    QString capitals;
    QList<qsizetype> origin; // for each unit of capitals, where its character starts in text
    capitals.reserve(upper.size());
    origin.reserve(upper.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString capital = upperCased(text.sliced(i, units), m_locale);
        capitals += capital;
        origin.insert(origin.size(), capital.size(), i);
        i += units;
    }
    for (qsizetype at = m_matcher.indexIn(capitals); at >= 0;
         at = m_matcher.indexIn(capitals, at + m_query.size())) {
        const qsizetype start = origin[at];
        // The match ends after the character of its last unit.
        const qsizetype last = origin[at + m_query.size() - 1];
        const qsizetype end =
            last + (text[last].isHighSurrogate() && last + 1 < text.size() ? 2 : 1);
        if (!found.isEmpty() && start < found.last().start + found.last().length)
            found.last().length = end - found.last().start; // two matches in one capital
        else
            found.append({start, end - start});
    }
    return found;
}

bool SearchText::matchesMember(const QByteArray& bytes) const
{
    MemberSearch search(*this);
    return search.add(bytes) || search.finish();
}

bool MemberSearch::add(QByteArrayView chunk)
{
    if (m_found || m_text.m_query.isEmpty())
        return m_found;
    m_bytes += chunk;
    if (m_way == Way::Undecided) {
        // A byte-order mark picks the encoding; the first three bytes show it.
        if (m_bytes.size() < 3)
            return false;
        decideWay();
        chunk = m_bytes; // what came before is searched too
    }
    if (m_way == Way::Bytes)
        m_found = searchBytes(chunk);
    return m_found;
}

void MemberSearch::decideWay()
{
    const bool hasMark = m_bytes.startsWith("\xEF\xBB\xBF") || m_bytes.startsWith("\xFF\xFE") ||
                         m_bytes.startsWith("\xFE\xFF");
    m_way = hasMark || m_text.m_ansiQuery.isEmpty() ? Way::Decoded : Way::Bytes;
}

bool MemberSearch::searchBytes(QByteArrayView chunk)
{
    const QByteArray& query = m_text.m_ansiQuery;
    const qsizetype kept = m_window.size();
    m_window.resize(kept + chunk.size());
    auto* out = reinterpret_cast<unsigned char*>(m_window.data()) + kept;
    const auto* in = reinterpret_cast<const unsigned char*>(chunk.data());
    const qsizetype n = chunk.size();
    // A local copy of the table: through the member, each store to out would reload it.
    const std::array<unsigned char, 256> upper = m_text.m_upperByte;
    for (qsizetype i = 0; i < n; ++i)
        out[i] = upper[in[i]];
    // A byte without a one-byte capital became 0; a 0 of the text's own stays one.
    for (auto* zero = out;
         (zero = static_cast<unsigned char*>(memchr(zero, 0, size_t(out + n - zero)))); ++zero) {
        if (in[zero - out] != 0) { // the member is decoded whole
            m_way = Way::Decoded;
            m_window.clear();
            return false;
        }
    }
    if (memmem(m_window.constData(), size_t(m_window.size()), query.constData(),
               size_t(query.size())))
        return true;
    // A match may begin in this chunk and end in the next.
    m_window.remove(0, qMax<qsizetype>(0, m_window.size() - (query.size() - 1)));
    return false;
}

bool MemberSearch::finish()
{
    if (m_found || m_text.m_query.isEmpty())
        return m_found;
    if (m_way == Way::Undecided) { // fewer than three bytes came
        decideWay();
        if (m_way == Way::Bytes)
            m_found = searchBytes(m_bytes);
    }
    if (m_way == Way::Decoded)
        m_found = m_text.matches(decodeText(m_bytes).text);
    return m_found;
}

bool recordContentMatches(const QString& archivePath, const QString& name, const SearchText& text)
{
    ArchiveReader reader;
    reader.OpenArchive(archivePath);
    // The members opening would read: those of the name they carry, whatever its case.
    const QString stem = takeRecordMembers(reader, name);
    for (const QString& member : {RecordNames::textMember(stem), RecordNames::tableMember(stem)}) {
        for (int i = 0, count = reader.MemberCount(); i < count; ++i) {
            if (reader.MemberPath(i).compare(member, Qt::CaseInsensitive) != 0)
                continue;
            // The cap of opening bounds the memory a member can take, whatever it inflates to.
            const QString refusal = RecordNames::oversizedMember(member, reader.MemberSize(i));
            if (!refusal.isEmpty())
                throw VelmoraError(refusal);
            // Searched as far as the first match, read to the CRC.
            MemberSearch search(text);
            reader.ReadMember(i, RecordNames::MaxTextMemberSize,
                              [&](QByteArrayView chunk) { return !search.add(chunk); });
            if (search.finish())
                return true;
        }
    }
    return false;
}

ContentSearch::ContentSearch(const QString& folder, const QStringList& fileNames,
                             const QString& query, int helpers)
    : m_folder(folder), m_fileNames(fileNames), m_query(query), m_text(query),
      m_outcomes(size_t(fileNames.size()), Outcome::Pending), m_errors(size_t(fileNames.size()))
{
    const int count = std::clamp(helpers, 0, 8);
    for (int i = 0; i < count && i < fileNames.size(); ++i)
        m_workers.emplace_back([this] { work(); });
}

ContentSearch::~ContentSearch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    for (std::thread& worker : m_workers)
        worker.join();
}

void ContentSearch::evaluate(int i, const SearchText& text)
{
    const QString& fileName = m_fileNames[i];
    const QString path = m_folder + fileName;
    Outcome outcome;
    QString error;
    try {
        outcome = recordContentMatches(path, RecordNames::fromArchivePath(path), text)
                      ? Outcome::Match
                      : Outcome::NoMatch;
    } catch (const std::exception& e) {
        outcome = Outcome::Failed;
        // Told as opening tells it: with the archive it concerns.
        error = fileName + QStringLiteral(": ") + errorText(e);
    }
    {
        std::lock_guard lock(m_mutex);
        m_outcomes[size_t(i)] = outcome;
        m_errors[size_t(i)] = error;
    }
    m_done.notify_all();
}

void ContentSearch::work()
{
    const SearchText text(m_query); // each thread its own matcher
    for (;;) {
        int i;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop || m_next >= m_fileNames.size())
                return;
            i = m_next++;
        }
        evaluate(i, text);
    }
}

bool ContentSearch::matches(int i)
{
    std::unique_lock lock(m_mutex);
    // While record i is not done, search the next unclaimed record here rather than wait.
    while (m_outcomes[size_t(i)] == Outcome::Pending) {
        if (m_next < m_fileNames.size()) {
            const int j = m_next++;
            lock.unlock();
            evaluate(j, m_text);
            lock.lock();
        } else {
            m_done.wait(lock);
        }
    }
    if (m_outcomes[size_t(i)] == Outcome::Failed) {
        m_stop = true; // the search ends here; nothing after this record is wanted
        throw VelmoraError(m_errors[size_t(i)]);
    }
    return m_outcomes[size_t(i)] == Outcome::Match;
}

RecordListSearch::RecordListSearch(const RecordIndex& records, const QString& query, In where)
    : m_names(records.names()), m_text(query), m_where(where)
{
    if (m_where == In::Contents && !m_text.isEmpty())
        m_contents = std::make_unique<ContentSearch>(records.folder(), records.fileNames(), query);
}

bool RecordListSearch::examineNext()
{
    const int i = m_examined++;
    if (m_where == In::Names)
        return m_text.matches(m_names[i]);
    return m_contents && m_contents->matches(i);
}
