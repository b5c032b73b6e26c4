#include "record/RecordStore.h"

#include "record/SafeFile.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUtf8StringView>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace RecordStore {

namespace {

bool hasRecordExtension(const char* name, size_t length)
{
    return length > 4 && name[length - 4] == '.' && (name[length - 3] | 0x20) == 'v' &&
           (name[length - 2] | 0x20) == 'm' && (name[length - 1] | 0x20) == 'z';
}

// Calls found for each name in folder, undecoded, with the folder's descriptor; nothing when the
// folder cannot be read.
template <typename F> void forEachName(const QString& folder, F found)
{
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir))
        found(entry, fd);
    ::closedir(dir);
}

// Whether the two names differ, without regard to case, before either has a byte outside ASCII:
// such names differ however the rest is cased (ASCII folds to ASCII alone).
bool asciiStartsDiffer(const char* name, const QByteArray& other)
{
    for (qsizetype i = 0;; ++i) {
        const auto a = static_cast<unsigned char>(name[i]);
        const auto b = static_cast<unsigned char>(i < other.size() ? other[i] : '\0');
        if (a >= 0x80 || b >= 0x80)
            return false;
        if (a == 0 || b == 0)
            return a != b;
        const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : c; };
        if (fold(a) != fold(b))
            return true;
    }
}

// Calls found(name, length) for each record file of folder, its name undecoded. The type of
// each file comes from the folder entry itself; only where it is unknown or a link is the file
// asked.
template <typename F> void forEachRecordFile(const QString& folder, F found)
{
    forEachName(folder, [&](const dirent* entry, int fd) {
        const char* name = entry->d_name;
        if (name[0] == '.') // hidden, and the folder's own entries
            return;
        const size_t length = std::strlen(name);
        if (!hasRecordExtension(name, length))
            return;
        bool regular = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info {};
            regular = ::fstatat(fd, name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (regular)
            found(name, length);
    });
}

// The records of folder in the order the folder gives them.
QVector<Entry> listRecordFiles(const QString& folder)
{
    QVector<Entry> entries;
    forEachRecordFile(folder, [&](const char* name, size_t length) {
        entries.push_back(entryOf(std::string_view(name, length)));
    });
    return entries;
}

} // namespace

std::vector<std::string> listRecordFileNames(const QString& folder)
{
    std::vector<std::string> names;
    forEachRecordFile(folder,
                      [&](const char* name, size_t length) { names.emplace_back(name, length); });
    return names;
}

Entry entryOf(std::string_view fileName)
{
    // The extension is cut once, so a name with dots keeps them.
    const qsizetype stem = qsizetype(fileName.size()) - 4;
    Entry record{QFile::decodeName(QByteArray::fromRawData(fileName.data(), stem)), {}, {}};
    std::memcpy(record.extension, fileName.data() + stem, 4);
    if (!QUtf8StringView(fileName.data(), qsizetype(fileName.size())).isValidUtf8())
        record.rawName = QByteArray(fileName.data(), qsizetype(fileName.size()));
    return record;
}

QByteArray Entry::diskName() const
{
    return rawName.isEmpty() ? QFile::encodeName(fileName()) : rawName;
}

namespace {

// The order of code points, as the C locale's collation keys give it; UTF-16 code units would
// put the characters beyond U+FFFF before those from U+E000.
int compareCodePoints(QStringView a, QStringView b)
{
    const auto next = [](QStringView s, qsizetype& i) -> char32_t {
        const QChar c = s[i++];
        if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
            return QChar::surrogateToUcs4(c, s[i++]);
        return c.unicode();
    };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = next(a, i);
        const char32_t y = next(b, j);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return int(i < a.size()) - int(j < b.size());
}

} // namespace

RecordOrder::RecordOrder() : m_collator(QLocale()), m_foldCase(QLocale().language() == QLocale::C)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

bool RecordOrder::operator()(const Entry& a, const Entry& b) const
{
    const int c = compareNames(a.name, b.name);
    return c != 0 ? c < 0 : level(a, b);
}

int RecordOrder::compareNames(const QString& a, const QString& b) const
{
    return m_foldCase ? compareCodePoints(a.toCaseFolded(), b.toCaseFolded())
                      : m_collator.compare(a, b);
}

QCollatorSortKey RecordOrder::sortKey(const Entry& entry) const
{
    return m_collator.sortKey(m_foldCase ? entry.name.toCaseFolded() : entry.name);
}

bool RecordOrder::level(const Entry& a, const Entry& b)
{
    // Names the collation finds equal: by their case-blind code points, then their code points,
    // then the extension's spelling, so that the list has one order whatever order the folder
    // gives.
    if (const int c = a.name.compare(b.name, Qt::CaseInsensitive); c != 0)
        return c < 0;
    if (const int c = a.name.compare(b.name); c != 0)
        return c < 0;
    if (const int c = std::memcmp(a.extension, b.extension, 4); c != 0)
        return c < 0;
    return a.rawName < b.rawName;
}

QVector<Entry> listRecords(const QString& filesDir)
{
    // Without its folder the program lists nothing, never the current folder.
    if (filesDir.isEmpty())
        return {};
    QVector<Entry> entries = listRecordFiles(filesDir);

    // One collation key per name: far cheaper than comparing the names at each step.
    const RecordOrder recordOrder;
    QVector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const Entry& e : std::as_const(entries))
        keys.push_back(recordOrder.sortKey(e));
    QVector<int> order(entries.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : RecordOrder::level(entries[a], entries[b]);
    });
    QVector<Entry> sorted;
    sorted.reserve(entries.size());
    for (int i : std::as_const(order))
        sorted.push_back(std::move(entries[i]));
    return sorted;
}

QString findFileIgnoringCase(const QString& dir, const QString& fileName)
{
    const QString exact = pathInside(dir, fileName);
    if (exact.isEmpty() || QFileInfo::exists(exact))
        return exact;
    // Read straight from the folder, and a name decoded only when its plain-letter start does
    // not already tell it apart: a folder of many records is read in a blink this way.
    QString found;
    const QByteArray wanted = QFile::encodeName(fileName);
    forEachName(dir, [&](const dirent* entry, int) {
        const char* name = entry->d_name;
        if (!found.isEmpty() || entry->d_type == DT_DIR || asciiStartsDiffer(name, wanted))
            return;
        const QString candidate = QFile::decodeName(name);
        if (candidate.compare(fileName, Qt::CaseInsensitive) == 0)
            found = candidate;
    });
    return found.isEmpty() ? exact : pathInside(dir, found);
}

bool existsIgnoringCase(const QString& dir, const QString& fileName)
{
    return QFileInfo::exists(findFileIgnoringCase(dir, fileName));
}

QStringList recordFilesOfInode(const QString& dir, quint64 inode)
{
    QStringList paths;
    forEachName(dir, [&](const dirent* entry, int) {
        const std::size_t length = std::strlen(entry->d_name);
        if (quint64(entry->d_ino) == inode && entry->d_name[0] != '.' &&
            hasRecordExtension(entry->d_name, length))
            paths.append(QDir(dir).filePath(QFile::decodeName(entry->d_name)));
    });
    return paths;
}

} // namespace RecordStore
