#pragma once

#include "model/propertyvalue.h"

// Key, value, key, value ... of one property map in its order (keys as
// texts); the first pair is "widgetId" and the id (0 for a form).
using FlatPropertyList = PropertyList;

// Values as stored.
FlatPropertyList flatPropertyList(const PropertyMap& properties);
// As a property edit shows them: doubles truncated toward zero, for a widget
// all but "widgetStepSize".
FlatPropertyList shownPropertyList(const PropertyMap& properties, bool isWidget);
