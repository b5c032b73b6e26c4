#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The pages of the maker's web site: the site address (a build setting) and a fixed path.
namespace WebPages {
QString siteAddress();
QUrl home();
QUrl helpContents();
QUrl settingsHelp();
QUrl searchHelp();
QUrl printingHelp();
QUrl donation();
} // namespace WebPages

// Opens a page in the user's browser; nothing is reported when none opens. Replaceable, so that
// tests can see which page a link opens.
std::function<void(const QUrl&)>& openWebPage();
