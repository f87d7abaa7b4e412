/*
 * Draws widgetValue's whole part as a QR code. The text is encoded into a square grid of modules
 * only when it changes. paintEvent fills a rounded background, then switches to device pixels so
 * that each module covers a whole number of them.
 */
#include "qrcodeview.h"

#include "viewvalues.h"

#include <QPainter>
#include <QPainterPath>

#include <qrencode.h>

#include <cmath>

using namespace ViewValues;

QrCodeView::QrCodeView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    // Mouse events pass through to whatever lies under the view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_look = look();
    m_modules = modules(m_look.text);
    listen();
}

QString QrCodeView::encodedText(double value)
{
    // NaN and infinities have no integer text, so they encode as 0.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Adding 0.0 turns the -0 of small negative fractions into 0.
    return QString::number(std::trunc(value) + 0.0, 'f', 0);
}

std::vector<std::vector<bool>> QrCodeView::modules(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that holds the bytes; level H is the
    // strongest error correction. A null result gives an empty grid, and paintEvent then draws no
    // modules.
    QRcode* code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_H);
    if (!code)
        return {};
    std::vector<std::vector<bool>> out(code->width, std::vector<bool>(code->width));
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            out[y][x] = code->data[y * code->width + x] & 1;
    QRcode_free(code);
    return out;
}

QRectF QrCodeView::symbolRect(const QRectF& box, int moduleCount)
{
    const double side = std::floor(std::min(box.width(), box.height()));
    if (!(side > 0) || moduleCount <= 0)
        return {};
    // Example: side 100 with 25 modules gives floor(100 / 29) = 3, so the symbol is 75 pixels.
    // With side 26, floor(26 / 29) = 0, so the quiet zone is dropped and floor(26 / 25) = 1.
    double module = std::floor(side / (moduleCount + 2 * quietModules));
    if (module < 1)
        module = std::max(1.0, std::floor(side / moduleCount));
    const double symbolSide = module * moduleCount;
    // Rounding the origin keeps every module edge on a whole device pixel.
    const QPointF origin(std::round(box.center().x() - symbolSide / 2),
                         std::round(box.center().y() - symbolSide / 2));
    return QRectF(origin, QSizeF(symbolSide, symbolSide));
}

QrCodeView::Look QrCodeView::look() const
{
    const PropertyMap& map = properties();
    Look l;
    l.text = encodedText(numberOr(map, QStringLiteral("widgetValue"), 0.0));
    l.bar = color(map, QStringLiteral("widgetBarColor"), Qt::black);
    l.background = color(map, QStringLiteral("widgetBackgroundColor"), Qt::white);
    return l;
}

void QrCodeView::refresh()
{
    Look next = look();
    if (next == m_look)
        return;
    if (next.text != m_look.text)
        m_modules = modules(next.text);
    m_look = std::move(next);
    update();
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_look.background, 1));
    p.setBrush(m_look.background);
    p.drawRoundedRect(box, 10, 10);
    const int count = int(m_modules.size());
    // Modules are laid out in device pixels: the painter is turned to draw in
    // them (a zoomed canvas or a high-density screen scales the box).
    const QTransform toDevice = p.deviceTransform();
    if (toDevice.isRotating() || !toDevice.isInvertible())
        return;
    const QRectF symbol = symbolRect(toDevice.mapRect(QRectF(rect())), count);
    if (symbol.isEmpty())
        return;
    // Putting the inverse device transform first makes the coordinates that follow device pixels.
    p.setWorldTransform(toDevice.inverted() * p.worldTransform());
    p.setClipRect(toDevice.mapRect(QRectF(rect())));
    // Whole-pixel rectangles drawn without antialiasing have hard edges and no seams between
    // neighbours.
    p.setRenderHint(QPainter::Antialiasing, false);
    const double module = symbol.width() / count;
    QPainterPath dark;
    for (int y = 0; y < count; ++y)
        for (int x = 0; x < count; ++x)
            if (m_modules[y][x])
                dark.addRect(symbol.left() + x * module, symbol.top() + y * module, module, module);
    dark.setFillRule(Qt::WindingFill);
    p.fillPath(dark, m_look.bar);
}
