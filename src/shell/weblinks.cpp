#include "weblinks.h"

#include <QDesktopServices>

bool DesktopUrlLauncher::canOpen(const QUrl& url) const
{
    // Qt cannot ask the system; only well-formed secure web addresses are handed on.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

void DesktopUrlLauncher::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void openWebLink(UrlLauncher& launcher, const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (launcher.canOpen(url))
        launcher.open(url);
}
