#include "record/RecordIndex.h"

void RecordIndex::setFolder(const QString& folder)
{
    m_folder = folder;
    reread();
}

void RecordIndex::reread()
{
    m_entries = RecordStore::listRecords(m_folder);
    emit changed();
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
    int otherCase = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].name == name)
            return i + 1;
        if (otherCase == 0 && m_entries[i].name.compare(name, Qt::CaseInsensitive) == 0)
            otherCase = i + 1;
    }
    return otherCase;
}
