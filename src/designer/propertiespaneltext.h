#pragma once

#include "model/propertyvalue.h"

// What the panel's cells show for a value.

// A number cut to its integer part, but "widgetStepSize" in full; any other
// value in its text form.
QString textEditorText(const QString& key, const PropertyValue& value);
// "none" for 0, else "ID:" and the id.
QString popUpContainerText(const PropertyValue& value);
