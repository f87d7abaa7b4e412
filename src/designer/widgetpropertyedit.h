#pragma once

#include "designercontext.h"
#include "designerevents.h"
#include "designerstates.h"

#include <optional>

// The same cap as the project reader's, so that any image a project can hold
// can also be picked.
inline constexpr qint64 maxPropertyImageBytes = qint64(256) << 20;

// Writes one property edit into the form it addresses, and only there: into a
// widget (id > 0), into the form's own map (0) or toggles a layer's selected
// flag (< 0), keeping the derived image and range keys in step. None when the
// edit is dropped: no project, a form or widget no longer there (said on the
// console), an image that cannot be read, a range list too short, or a value
// the map refuses; nothing is changed then.
std::optional<WidgetPropertyChangedState> applyPropertyEdit(DesignerContext& context,
                                                            const SetWidgetPropertyEvent& event);
