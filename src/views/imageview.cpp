/*
 * Draws a picture fitted into the widget's box with a text over it, for images and for navigation
 * and back buttons. look gathers path, fit mode, text, font and colour from the record, and
 * refresh repaints only when that set changes. The text's place is read once when built and
 * afterwards changes only through own edits of a TextOverImageMenu value. The view ignores the
 * mouse; taps reach it from the canvas, and inside the press area of a navigation or back button
 * they write a console line.
 */
#include "imageview.h"

#include "imagecache.h"
#include "imagefit.h"
#include "pressgate.h"
#include "viewvalues.h"

#include "model/consolelog.h"

#include <QPainter>

using namespace ViewValues;

ImageView::ImageView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A missing or unreadable place falls back to the middle.
    m_place = textPlace(
        enumIndex(properties(), QStringLiteral("textOverImagePosition"), EnumType::TextOverImageMenu)
            .value_or(TextOverImageMenu::center));
    m_look = look();
    listen();
}

QString ImageView::assetName(WidgetType kind)
{
    switch (kind) {
    case WidgetType::navButtonWidget:
        return QStringLiteral("fwd.png");
    case WidgetType::backButtonWidget:
        return QStringLiteral("back.png");
    default:
        return QStringLiteral("logo2.png");
    }
}

Qt::Alignment ImageView::textPlace(int position)
{
    if (position == TextOverImageMenu::top)
        return Qt::AlignHCenter | Qt::AlignTop;
    if (position == TextOverImageMenu::bottom)
        return Qt::AlignHCenter | Qt::AlignBottom;
    return Qt::AlignCenter;
}

ImageView::Look ImageView::look() const
{
    const PropertyMap& map = properties();
    Look l;
    const QString image = text(map, QStringLiteral("widgetImage"), QStringLiteral("none"));
    // "none" picks the shipped picture for the widget's kind; any other text is taken as a file
    // path.
    l.path = image == QLatin1String("none") ? context().assetPath(assetName(record()->kind())) : image;
    l.fit =
        enumIndex(map, QStringLiteral("widgetFitTo"), EnumType::ImageFitMode).value_or(ImageFitMode::contain);
    l.text = text(map, QStringLiteral("widgetTextOverImage"));
    l.font = textFont(map);
    l.color = textColor(map);
    return l;
}

void ImageView::ownPropertyChanged(const ViewNotice& notice)
{
    // Other own-property notices only repaint with the stored Look; new values are taken up by
    // refresh.
    if (auto e = notice.value.get<EnumValue>(); e && e->type == EnumType::TextOverImageMenu)
        m_place = textPlace(e->value);
    update();
}

void ImageView::refresh()
{
    Look next = look();
    // Unchanged looks skip the repaint.
    if (next == m_look)
        return;
    m_look = std::move(next);
    update();
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Looked up on every paint through the cache; a path that is not a file or does not decode
    // falls back to the shipped no-image picture.
    QPixmap pixmap = ImageCache::fromFile(m_look.path);
    if (pixmap.isNull())
        pixmap = ImageCache::fromFile(context().assetPath(QStringLiteral("no_image.jpg")));
    drawFitted(p, rect(), pixmap, m_look.fit);
    p.setFont(m_look.font);
    p.setPen(m_look.color);
    // The text is drawn over the picture with the place's alignment across the whole widget.
    p.drawText(rect(), int(m_place), seenPart(m_look.text, m_look.font, size(), true));
}

void ImageView::tappedOnCanvas(const QPoint& at)
{
    // The rim traces nothing, as on a button that takes its own presses.
    if (!PressGate::pressArea(rect()).contains(at))
        return;
    if (record()->kind() == WidgetType::navButtonWidget)
        consoleLog(QStringLiteral("fwd tapped"));
    else if (record()->kind() == WidgetType::backButtonWidget)
        consoleLog(QStringLiteral("back tapped"));
}
