#pragma once

#include "widgetaddress.h"

#include "model/propertyvalue.h"

#include <vector>

class DesignerStore;

// One property write that an editor asks the designer for.
struct PropertyEdit {
    QString name;
    PropertyValue value;
    bool operator==(const PropertyEdit& other) const { return name == other.name && value == other.value; }
};
using PropertyEdits = std::vector<PropertyEdit>;

// One SetWidgetPropertyEvent per edit, in order.
void sendPropertyEdits(DesignerStore& store, const WidgetAddress& target, const PropertyEdits& edits);
