/*
 * Keeps a level or radial indicator's scale ends, its two inner bounds and its four-entry ranges
 * list in step, writing straight into the map. derive fills the list and inner bounds from each
 * other; clamp pulls the inner bounds back inside the scale.
 */
#include "indicatorranges.h"

#include "viewvalues.h"

#include <cmath>

namespace IndicatorRanges {

namespace {
const QString minKey = QStringLiteral("widgetMinValue");
const QString maxKey = QStringLiteral("widgetMaxValue");
const QString lowKey = QStringLiteral("widgetEndOfMinvalue");
const QString midKey = QStringLiteral("widgetEndOfMidleValue");
const QString listKey = QStringLiteral("widgetRanges");

std::optional<double> finite(const PropertyValue& v)
{
    auto d = v.toDouble();
    // Non-finite values are rejected, so a NaN or infinite list entry never replaces a bound.
    return d && std::isfinite(*d) ? d : std::nullopt;
}
} // namespace

void derive(PropertyMap& map)
{
    const double min = ViewValues::numberOr(map, minKey, 0.0);
    const double max = ViewValues::numberOr(map, maxKey, 0.0);
    // A missing low bound starts at the scale's minimum and a missing middle bound at its maximum.
    double low = ViewValues::numberOr(map, lowKey, min);
    double mid = ViewValues::numberOr(map, midKey, max);
    const PropertyValue* stored = map.find(listKey);
    const SharedList* list = stored ? stored->get<SharedList>() : nullptr;
    // Only a four-entry list supplies the inner bounds, but the list is rewritten either way.
    // Example: min 0, max 100, list [0, 20, 70, 100] gives low 20, mid 70; a three-entry list
    // leaves both from their keys.
    if (list && *list && (*list)->size() == 4) {
        if (auto v = finite((**list)[1]))
            low = *v;
        if (auto v = finite((**list)[2]))
            mid = *v;
    }
    // The list's ends always follow the scale, whatever they held.
    map.set(listKey, makeList({min, low, mid, max}));
    map.set(lowKey, low);
    map.set(midKey, mid);
}

void clamp(PropertyMap& map)
{
    const double min = ViewValues::numberOr(map, minKey, 0.0);
    const double max = ViewValues::numberOr(map, maxKey, 0.0);
    // Only low below min and mid above max are corrected; low above mid, or low above max, stay as
    // they are.
    if (ViewValues::numberOr(map, lowKey, min) < min)
        map.set(lowKey, min);
    if (ViewValues::numberOr(map, midKey, max) > max)
        map.set(midKey, max);
}

} // namespace IndicatorRanges
