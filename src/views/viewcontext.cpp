/*
 * Calls the hooks that the showing place fills in; each call does nothing when its hook is empty,
 * except that the time falls back to the clock.
 */
#include "viewcontext.h"

#include <QCoreApplication>

void ViewContext::edit(const QString& key, const PropertyValue& value, int widgetId) const
{
    if (sendEdit)
        sendEdit(key, value, widgetId);
}

void ViewContext::message(const QString& text) const
{
    if (showMessage)
        showMessage(text);
}

void ViewContext::selectTabAgain() const
{
    if (reselectTab)
        reselectTab();
}

QDateTime ViewContext::currentDateTime() const
{
    return now ? now() : QDateTime::currentDateTime();
}

QString ViewContext::assetPath(const QString& fileName) const
{
    // An empty assetsDir means an assets folder beside the executable, giving
    // <appdir>/assets/<fileName>.
    const QString dir =
        assetsDir.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/assets") : assetsDir;
    return dir + QLatin1Char('/') + fileName;
}
