// The floor of the start-up benchmark: the least a program can do to show a record list. It reads
// the folder with readdir, sorts the names by the locale's collation without regard to case (one
// sort key per name) and shows them in a QListWidget in a window of the main window's size.
//   floor_list FILES_FOLDER
#include <QApplication>
#include <QCollator>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <numeric>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList names;
    if (DIR* dir = ::opendir(argc > 1 ? argv[1] : ".")) {
        while (const dirent* entry = ::readdir(dir)) {
            const size_t length = std::strlen(entry->d_name);
            if (entry->d_name[0] != '.' && length > 4 &&
                strcasecmp(entry->d_name + length - 4, ".vmz") == 0)
                names.append(QFile::decodeName(QByteArray(entry->d_name, int(length - 4))));
        }
        ::closedir(dir);
    }
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const QString& name : std::as_const(names))
        keys.push_back(collator.sortKey(name));
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (int i : order)
        sorted.append(names[i]);

    QListWidget list;
    list.setUniformItemSizes(true);
    list.addItems(sorted);
    list.resize(793, 550);
    list.setWindowTitle(QStringLiteral("floor"));
    list.show();
    return QApplication::exec();
}
