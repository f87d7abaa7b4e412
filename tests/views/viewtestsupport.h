/*
 * Test helpers for views: a probe that collects the messages and console log lines views produce
 * under a fixed clock, a helper that imitates a designer's property edit, a renderer that grabs a
 * widget onto a filled background, a pixel counter for the grabbed image, and a lister of visible
 * dialogs.
 */
#pragma once

#include "views/viewcontext.h"
#include "views/widgetview.h"

#include "model/consolelog.h"

#include <QApplication>
#include <QDialog>
#include <QImage>

// What the views of a test send and log.
struct ViewProbe {
    ViewContextPtr context = std::make_shared<ViewContext>();
    QStringList messages;
    QStringList log;

    ViewProbe()
    {
        context->showMessage = [this](const QString& text) { messages << text; };
        // A fixed clock keeps timestamps in messages and log lines the same on every run.
        context->now = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)); };
        setConsoleLogSink([this](const QString& line) { log << line; });
    }
    // Clearing the sink stops later log lines from reaching a probe that no longer exists.
    ~ViewProbe() { setConsoleLogSink({}); }
};

// The designer's answer to an edit: the value into the map, then the notice.
inline void editProperty(WidgetView& view, const QString& key, const PropertyValue& value)
{
    view.record()->properties().set(key, value);
    view.notice(
        {ViewNotice::Kind::propertyChanged, view.widgetId(), key, value, view.context().ownFormName()});
}

inline QImage renderOn(QWidget& view, QSize size, QColor ground)
{
    QWidget form;
    form.setAutoFillBackground(true);
    QPalette pal = form.palette();
    pal.setColor(QPalette::Window, ground);
    form.setPalette(pal);
    form.resize(size);
    view.setParent(&form);
    view.setGeometry(QRect(QPoint(0, 0), size));
    view.show();
    // Converting to ARGB32 gives pixel() values that compare directly with QRgb.
    QImage image = form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Detaching matters because the local form deletes its children when it goes out of scope.
    view.setParent(nullptr);
    return image;
}

inline int countPixels(const QImage& image, const std::function<bool(QRgb)>& match)
{
    // Every pixel is tested, so a 10 by 10 image that matches everywhere gives 100.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += match(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The dialogs open now, newest last.
inline QList<QDialog*> openDialogs()
{
    QList<QDialog*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
            found << d;
    return found;
}
