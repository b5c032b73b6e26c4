#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringMatcher>

#include <array>

// The search's matching rule: query and text upper-cased by the locale, the query anywhere in
// the text. An empty query matches nothing.
class SearchText {
public:
    explicit SearchText(const QString& query, const QLocale& locale = QLocale());

    bool isEmpty() const { return m_query.isEmpty(); }
    bool matches(const QString& text) const;
    // A record member, decoded as the record reader decodes it: a byte-order mark picks the
    // encoding, otherwise Windows-1250.
    bool matchesMember(const QByteArray& bytes) const;

private:
    int matchesAnsi(const QByteArray& bytes) const;

    QLocale m_locale;
    QString m_query; // upper-cased
    QStringMatcher m_matcher;
    // Windows-1250 text is upper-cased byte by byte where the capital is one Windows-1250
    // byte too; a byte without such a capital (0 here) sends the member the long way.
    std::array<unsigned char, 256> m_upperByte{};
    QByteArray m_ansiQuery; // the upper-cased query in Windows-1250; empty when it has none
};

// Whether the record's text member, or else its table member, holds the query. The members
// are found by their exact names and read into memory; a damaged archive throws VelmoraError.
bool recordContentMatches(const QString& archivePath, const QString& name,
                          const SearchText& text);
