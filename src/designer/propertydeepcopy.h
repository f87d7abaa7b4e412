#pragma once

#include "model/propertyvalue.h"

// A value whose lists and maps are new objects all the way down, so that an
// edit of the copy never reaches the original.
PropertyValue deepCopy(const PropertyValue& value);
PropertyMap deepCopy(const PropertyMap& map);
