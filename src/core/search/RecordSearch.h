#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringMatcher>

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The text upper-cased by the locale, as the search compares it.
QString upperCased(const QString& text, const QLocale& locale);

// A stretch of a text: where it starts and how many UTF-16 units it holds.
struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextRange&) const = default;
};

// The search's matching rule: query and text upper-cased by the locale, the query anywhere in
// the text. An empty query matches nothing.
class SearchText {
public:
    explicit SearchText(const QString& query, const QLocale& locale = QLocale());

    bool isEmpty() const { return m_query.isEmpty(); }
    bool matches(const QString& text) const;
    // Where in text the query matches, the matches one after another without overlapping; in
    // the positions of text, also where a capital is longer than its letter.
    QList<TextRange> matchesIn(const QString& text) const;
    // A record member, decoded as the record reader decodes it: a byte-order mark picks the
    // encoding, otherwise Windows-1250.
    bool matchesMember(const QByteArray& bytes) const;

private:
    friend class MemberSearch;

    QLocale m_locale;
    QString m_query; // upper-cased
    QStringMatcher m_matcher;
    // Windows-1250 text is upper-cased byte by byte where the capital is one Windows-1250
    // byte too; a byte without such a capital (0 here) sends the member the long way.
    std::array<unsigned char, 256> m_upperByte{};
    QByteArray m_ansiQuery; // the upper-cased query in Windows-1250; empty when it has none
};

// The search of one member as its bytes come from the archive, so that no more than a chunk is
// held at a time and the searching stops at the first match (the member is still read to its
// end, where its CRC is compared). Windows-1250 text is searched as it comes; other text, and
// text with a byte that has no one-byte capital, is decoded whole at the end.
class MemberSearch {
public:
    explicit MemberSearch(const SearchText& text) : m_text(text) {}
    // True once the bytes so far hold the query.
    bool add(QByteArrayView chunk);
    // Whether the whole member holds the query.
    bool finish();

private:
    enum class Way { Undecided, Bytes, Decoded };
    void decideWay();
    bool searchBytes(QByteArrayView chunk);

    const SearchText& m_text;
    Way m_way = Way::Undecided;
    bool m_found = false;
    QByteArray m_bytes;  // what came, for the decoding
    QByteArray m_window; // capitals not yet searched, and the tail of those that were
};

// Whether the record's text member, or else its table member, holds the query. The members
// are found by their exact names and read a chunk at a time, searched up to the first match and
// read on to their CRC; a damaged archive or a member over the size that opening allows throws
// VelmoraError.
bool recordContentMatches(const QString& archivePath, const QString& name, const SearchText& text);

// The content search of many records. Worker threads read and inflate archives ahead of the
// caller, who asks for the results in list order and searches the next unclaimed record itself
// rather than wait; so the caller sees what a search of one record after the other would show:
// the same results in the same order, up to the first damaged archive.
class ContentSearch {
public:
    // fileNames: the records' archives in folder, in list order, as the list found them.
    // helpers: worker threads besides the caller; 0 searches on the caller's thread alone.
    ContentSearch(const QString& folder, const QStringList& fileNames, const QString& query,
                  int helpers = int(std::thread::hardware_concurrency()) - 1);
    ~ContentSearch();
    ContentSearch(const ContentSearch&) = delete;
    ContentSearch& operator=(const ContentSearch&) = delete;

    // Waits for record i: true when it matches; throws VelmoraError for its damaged archive.
    bool matches(int i);

private:
    enum class Outcome : unsigned char { Pending, Match, NoMatch, Failed };
    void work();
    // Searches record i and records its outcome.
    void evaluate(int i, const SearchText& text);

    const QString m_folder;
    const QStringList m_fileNames;
    const QString m_query;
    const SearchText m_text; // the caller's
    std::vector<Outcome> m_outcomes;
    std::vector<QString> m_errors;
    int m_next = 0;
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::vector<std::thread> m_workers;
};

class RecordIndex;

// The search of the whole record list, in list order, a record at a time, so that the caller
// can show its progress between records: by name, or by the text and the table.
class RecordListSearch {
public:
    enum class In { Names, Contents };
    RecordListSearch(const RecordIndex& records, const QString& query, In where);

    int count() const { return int(m_names.size()); }
    int examined() const { return m_examined; }
    bool done() const { return m_examined == count(); }
    // Examines the next record; true when it matches. A damaged archive throws VelmoraError and
    // counts as examined, and the search ends there.
    bool examineNext();
    // The name of the record examined last.
    QString lastName() const { return m_names.value(m_examined - 1); }

private:
    const QStringList m_names;
    const SearchText m_text;
    const In m_where;
    // An empty query matches nothing: no archive needs reading.
    std::unique_ptr<ContentSearch> m_contents;
    int m_examined = 0;
};
