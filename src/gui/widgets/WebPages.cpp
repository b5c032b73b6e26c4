/*
 * Builds the web addresses the program links to and opens them through two replaceable function
 * objects, the opener calling the launcher and reporting its failure in a prompt.
 */
#include "widgets/WebPages.h"

#include "widgets/Prompts.h"

#include <QDesktopServices>

namespace WebPages {

namespace {

QUrl page(const char* path)
{
    QString base = siteAddress();
    // The paths start with a slash, so trailing ones are removed first: a base ending in "//"
    // joined with "/donate.php" keeps one slash, not three.
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + QLatin1String(path));
}

} // namespace

QString siteAddress()
{
    return QStringLiteral(VELMORA_WEB_ADDRESS);
}

QUrl home()
{
    return QUrl(siteAddress());
}

QUrl helpContents()
{
    return page("/dvelmora/help/index.html");
}

QUrl settingsHelp()
{
    return page("/dvelmora/help/nastaveni.html");
}

QUrl searchHelp()
{
    return page("/dvelmora/help/hledani.html");
}

QUrl printingHelp()
{
    return page("/dvelmora/help/tisk.html");
}

QUrl donation()
{
    return page("/donate.php");
}

} // namespace WebPages

std::function<bool(const QUrl&)>& launchBrowser()
{
    // The static is returned by reference, so assigning to the result replaces the launcher for
    // later calls.
    static std::function<bool(const QUrl&)> launch = [](const QUrl& url) {
        return QDesktopServices::openUrl(url);
    };
    return launch;
}

std::function<void(const QUrl&)>& openWebPage()
{
    static std::function<void(const QUrl&)> open = [](const QUrl& url) {
        if (!launchBrowser()(url))
            prompts().message(QStringLiteral("Stránku nelze otevřít, protože se nepodařilo "
                                             "spustit webový prohlížeč. Otevřete ji ručně:\n%1")
                                  .arg(url.toString()));
    };
    return open;
}
