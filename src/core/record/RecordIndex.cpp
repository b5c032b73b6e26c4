#include "record/RecordIndex.h"

#include <QFile>
#include <QTimer>

#include <algorithm>

namespace {

// Beyond this many records come or gone, the list is read whole: one sort of the folder costs
// less than that many insertions into a long list.
constexpr int MostSingleChanges = 2000;
constexpr int RememberAfterMs = 1500;

} // namespace

void RecordIndex::setFolder(const QString& folder)
{
    m_folder = folder;
    m_folderRead = fileStamp(m_folder);
    m_entries = RecordStore::listRecords(m_folder);
    m_fileNames = decltype(m_fileNames)(&m_arena); // its nodes go before the arena is emptied
    m_arena.release();
    m_fileNamesKnown = false;
    // Not in the start-up's time: once the program waits for the user.
    QTimer::singleShot(RememberAfterMs, this, &RecordIndex::rememberFileNames);
    emit reset();
    emit changed();
}

void RecordIndex::rememberFileNames()
{
    if (m_fileNamesKnown)
        return;
    m_fileNamesKnown = true;
    m_fileNames.reserve(size_t(m_entries.size()));
    for (const RecordStore::Entry& entry : std::as_const(m_entries)) {
        const QByteArray name = entry.diskName();
        m_fileNames.emplace(name.constData(), size_t(name.size()));
    }
}

void RecordIndex::reread()
{
    // The folder's file names against those held, undecoded: only the records that differ are
    // taken out or put in at their place, so that a command does not list and sort the whole
    // folder again (bench_commands: about 60 ms at 100,000 records, 3 ms at 1,000).
    rememberFileNames();
    m_folderRead = fileStamp(m_folder);
    std::vector<std::string> onDisk = RecordStore::listRecordFileNames(m_folder);
    std::vector<std::string> come;
    size_t kept = 0;
    for (const std::string& name : onDisk) {
        if (m_fileNames.contains(std::string_view(name)))
            ++kept;
        else
            come.push_back(name); // a copy: all of onDisk is looked in below
    }
    std::vector<std::string> gone;
    if (kept < m_fileNames.size()) {
        const std::unordered_set<std::string_view> present(onDisk.begin(), onDisk.end());
        for (const std::pmr::string& name : m_fileNames) {
            if (!present.contains(name))
                gone.emplace_back(name);
        }
    }
    if (gone.size() + come.size() > MostSingleChanges) {
        setFolder(m_folder);
        return;
    }

    for (const std::string& name : gone) {
        const int row = rowOf(RecordStore::entryOf(name));
        m_fileNames.erase(m_fileNames.find(std::string_view(name)));
        if (row < 0)
            continue;
        m_entries.remove(row);
        emit removed(row);
    }
    for (std::string& name : come) {
        RecordStore::Entry entry = RecordStore::entryOf(name);
        const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), entry, m_order);
        const int row = int(place - m_entries.begin());
        m_entries.insert(row, std::move(entry));
        m_fileNames.emplace(name);
        emit inserted(row);
    }
    emit changed();
}

int RecordIndex::rowOf(const RecordStore::Entry& entry) const
{
    // Among the records that the order puts level with it: a few at most.
    const auto first = std::lower_bound(m_entries.begin(), m_entries.end(), entry, m_order);
    const QByteArray fileName = entry.diskName();
    for (auto at = first; at != m_entries.end() && !m_order(entry, *at); ++at) {
        if (at->diskName() == fileName)
            return int(at - m_entries.begin());
    }
    return -1;
}

bool RecordIndex::folderChanged() const
{
    return fileStamp(m_folder) != m_folderRead;
}

QString RecordIndex::fileNameAt(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries[row].fileName() : QString();
}

QStringList RecordIndex::names() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        names.append(entry.name);
    return names;
}

QStringList RecordIndex::fileNames() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        names.append(entry.fileName());
    return names;
}

int RecordIndex::positionOf(const QString& name) const
{
    // The spellings of the name in any case lie where the order puts the name: a few records.
    const auto first =
        std::partition_point(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
            return m_order.compareNames(entry.name, name) < 0;
        });
    int otherCase = 0;
    for (auto at = first; at != m_entries.end() && m_order.compareNames(at->name, name) == 0;
         ++at) {
        if (at->name == name)
            return int(at - m_entries.begin()) + 1;
        if (otherCase == 0 && at->name.compare(name, Qt::CaseInsensitive) == 0)
            otherCase = int(at - m_entries.begin()) + 1;
    }
    return otherCase;
}
