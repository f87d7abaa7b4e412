#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

// Relative luminance and contrast ratio as the web's accessibility rules
// define them: text wants at least 4.5, other marks 3.
inline double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixel inside the box that stands out most from the given colour.
inline QColor mostDistinct(const QImage& image, const QRect& box, const QColor& from)
{
    QColor found = from;
    double best = 1.0;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (const double k = contrast(c, from); k > best) {
                best = k;
                found = c;
            }
        }
    }
    return found;
}
