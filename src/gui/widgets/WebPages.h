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

// Starts the user's browser on a page; false when none could be started. Replaceable, so that
// tests need no browser.
std::function<bool(const QUrl&)>& launchBrowser();
// Opens a page in the user's browser; where none starts, the user is told the page's address to
// open it by hand. Replaceable, so that tests can see which page a link opens.
std::function<void(const QUrl&)>& openWebPage();
