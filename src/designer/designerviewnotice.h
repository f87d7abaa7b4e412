#pragma once

#include "designerstates.h"

#include "views/viewnotice.h"

// What the widget views are told of one designer state.
ViewNotice viewNoticeOf(const DesignerState& state);
