/*
 * Formats property values as the text the panel's cells show. Numbers are cut toward zero by
 * integerPart, which prints them as a 64-bit integer while they fit and otherwise falls back to
 * doubleText.
 */
#include "propertiespaneltext.h"

#include <cmath>

namespace {

QString integerPart(double d)
{
    const double t = std::trunc(d) + 0.0;
    // The range is -2^63 inclusive to 2^63 exclusive, where qint64(t) is defined. For example,
    // 1e20 goes to doubleText, and so does NaN, since it fails both comparisons.
    if (t >= -9223372036854775808.0 && t < 9223372036854775808.0)
        return QString::number(qint64(t));
    return doubleText(t);
}

} // namespace

QString textEditorText(const QString& key, const PropertyValue& value)
{
    if (auto d = value.get<double>())
        return key == QLatin1String("widgetStepSize") ? doubleText(*d) : integerPart(*d);
    return textForm(value);
}

QString popUpContainerText(const PropertyValue& value)
{
    if (const auto d = value.toDouble()) {
        if (*d == 0)
            return QStringLiteral("none");
        return QStringLiteral("ID:") + integerPart(*d);
    }
    return QStringLiteral("ID:") + textForm(value);
}
