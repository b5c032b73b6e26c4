#include "search/RecordSearch.h"

#include "base/Error.h"
#include "record/ArchiveReader.h"
#include "record/RecordFormat.h"

#include <QStringDecoder>
#include <QStringEncoder>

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
    QStringDecoder decode("windows-1250");
    QStringEncoder encode("windows-1250");
    if (!decode.isValid() || !encode.isValid())
        return; // every member goes the long way, through decodeText
    for (int byte = 0; byte < 256; ++byte) {
        const char raw = char(byte);
        const QString upper = upperCased(decode.decode(QByteArrayView(&raw, 1)), m_locale);
        const QByteArray back = encode.encode(upper);
        if (!encode.hasError() && back.size() == 1 && upper.size() == 1)
            m_upperByte[byte] = static_cast<unsigned char>(back[0]);
        encode.resetState();
    }
    const QByteArray ansi = encode.encode(m_query);
    if (!encode.hasError())
        m_ansiQuery = ansi;
}

bool SearchText::matches(const QString& text) const
{
    return !m_query.isEmpty() && m_matcher.indexIn(upperCased(text, m_locale)) >= 0;
}

bool SearchText::matchesMember(const QByteArray& bytes) const
{
    if (m_query.isEmpty())
        return false;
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
        if (u == 0 && in[i] != 0)
            return -1;
        out[i] = u;
    }
    return memmem(upper.constData(), size_t(upper.size()), m_ansiQuery.constData(),
                  size_t(m_ansiQuery.size())) != nullptr;
}

bool recordContentMatches(const QString& archivePath, const QString& name, const SearchText& text)
{
    ArchiveReader reader;
    reader.OpenArchive(archivePath);
    QStringList paths;
    for (int i = 0, count = reader.MemberCount(); i < count; ++i)
        paths.append(reader.MemberPath(i));
    for (const QString& member : {RecordNames::textMember(name), RecordNames::tableMember(name)}) {
        for (int i = 0; i < paths.size(); ++i) {
            if (paths[i] != member)
                continue;
            // The cap of opening bounds the memory a member can take, whatever it inflates to.
            const QString refusal = RecordNames::oversizedMember(member, reader.MemberSize(i));
            if (!refusal.isEmpty())
                throw VelmoraError(refusal);
            if (text.matchesMember(reader.ExtractMember(i, RecordNames::MaxTextMemberSize)))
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
