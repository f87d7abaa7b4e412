/*
 * Turns a property map into a flat key, value, key, value list in the map's order, either as
 * stored or truncated for display.
 */
#include "flatpropertylist.h"

#include <cmath>

FlatPropertyList flatPropertyList(const PropertyMap& properties)
{
    FlatPropertyList list;
    list.reserve(size_t(properties.size()) * 2);
    for (const auto& [key, value] : properties) {
        list.emplace_back(key);
        list.push_back(value);
    }
    return list;
}

FlatPropertyList shownPropertyList(const PropertyMap& properties, bool isWidget)
{
    FlatPropertyList list;
    list.reserve(size_t(properties.size()) * 2);
    for (const auto& [key, value] : properties) {
        list.emplace_back(key);
        const double* number = value.get<double>();
        const bool keepsFraction = isWidget && key == QLatin1String("widgetStepSize");
        // A widget's step size keeps its fraction; any other double, e.g. -2.7, shows as -2, and
        // other kinds pass through unchanged.
        list.push_back(number && !keepsFraction ? PropertyValue(std::trunc(*number)) : value);
    }
    return list;
}
