#include "search/RecordSearch.h"

#include "base/Error.h"
#include "record/ArchiveReader.h"
#include "record/RecordFormat.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace {

// Locale-aware capitals. Only a few languages case some letters their own way; for the others
// Qt's own tables give the same capitals as the locale, several times faster.
QString upperCased(const QString& text, const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Turkish:
    case QLocale::Azerbaijani:
    case QLocale::Lithuanian:
    case QLocale::Greek:
        return locale.toUpper(text);
    default:
        return text.toUpper();
    }
}

} // namespace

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
