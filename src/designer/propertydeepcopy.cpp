/*
 * Copies shared lists and maps recursively, item by item and entry by entry. Any other value is
 * returned as it is, and a null list or map pointer is kept as that null.
 */
#include "propertydeepcopy.h"

PropertyValue deepCopy(const PropertyValue& value)
{
    if (const auto* list = value.get<SharedList>()) {
        if (!*list)
            return value;
        auto copy = std::make_shared<PropertyList>();
        copy->reserve((*list)->size());
        for (const auto& item : **list)
            copy->push_back(deepCopy(item));
        return PropertyValue(copy);
    }
    if (const auto* map = value.get<SharedMap>()) {
        if (!*map)
            return value;
        // The map overload rebuilds the map key by key, copying each value through the value
        // overload.
        return PropertyValue(std::make_shared<PropertyMap>(deepCopy(**map)));
    }
    return value;
}

PropertyMap deepCopy(const PropertyMap& map)
{
    PropertyMap copy;
    for (const auto& [key, value] : map)
        copy.set(key, deepCopy(value));
    return copy;
}
