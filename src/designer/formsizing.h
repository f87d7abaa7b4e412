#pragma once

#include "model/formtype.h"
#include "project/projectratio.h"

#include <QSizeF>

// The size of a new form of this type in a project of this ratio.
QSizeF newFormSize(const ProjectRatio& ratio, FormType type);
