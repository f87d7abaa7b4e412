#pragma once

#include "model/jsonio.h"
#include "model/result.h"

// The design settings chosen in the new-project dialog; sizes in logical pixels.
struct ProjectRatio {
    bool isDesktop = true;
    bool isPortrait = false;
    qint64 sideA = 600;
    qint64 sideB = 1200;
    qint64 desktopPortraitW = 600;
    qint64 desktopPortraitH = 800;
    qint64 desktopLandscapeW = 1200;
    qint64 desktopLandscapeH = 800;

    Json toJson() const;
    friend bool operator==(const ProjectRatio&, const ProjectRatio&) = default;
};

// All eight members are required; the sizes must be written as integers.
Result<ProjectRatio> projectRatioFromJson(const Json& json);
