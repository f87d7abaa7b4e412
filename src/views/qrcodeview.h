#pragma once

#include "widgetview.h"

#include <QRectF>

// A QR code of widgetValue's whole part, in widgetBarColor on a rounded box.
class QrCodeView : public WidgetView {
    Q_OBJECT
public:
    QrCodeView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    // The value without its fraction, as a plain decimal integer.
    static QString encodedText(double value);
    // Dark modules row by row; empty when the text cannot be encoded.
    static std::vector<std::vector<bool>> modules(const QString& text);
    // The square the symbol of that many modules takes in a box of device
    // pixels: each module a whole number of pixels, the largest that fits
    // with the quiet zone (without it in a box too small), the symbol centred
    // on whole pixels, so that it stays crisp and scannable at any size.
    static QRectF symbolRect(const QRectF& box, int moduleCount);
    static constexpr int quietModules = 2;

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QString text;
        QColor bar;
        QColor background;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    Look m_look;
    std::vector<std::vector<bool>> m_modules;
};
