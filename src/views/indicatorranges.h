#pragma once

#include "model/propertyvalue.h"

// The three ranges of the level and radial indicators, kept consistent in
// the record's own map (no edit is sent for these writes).
namespace IndicatorRanges {

// widgetRanges takes the scale's ends; the two inner bounds take the list's
// inner entries. A list that is not four numbers is rebuilt from the bounds.
void derive(PropertyMap& map);
// Inner bounds pulled inside the scale (the list is left as it is).
void clamp(PropertyMap& map);

} // namespace IndicatorRanges
