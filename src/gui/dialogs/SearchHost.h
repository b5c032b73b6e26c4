#pragma once

#include <QString>
#include <QStringList>

// What the search dialog needs of the main window.
class SearchHost {
public:
    virtual ~SearchHost() = default;
    // The record names in list order, and the folder of their archives.
    virtual QStringList recordNames() const = 0;
    virtual QString recordFolder() const = 0;
    // The file names of their archives, in list order, as the list found them.
    virtual QStringList recordFileNames() const = 0;
    // The quick search text of the tool bar.
    virtual QString quickText() const = 0;
    virtual void setQuickText(const QString& text) = 0;
    // Selects the record whose list text equals name (none when it is not listed) and opens it.
    virtual void selectAndOpenRecord(const QString& name) = 0;
};
