#pragma once

#include "model/jsonio.h"
#include "model/result.h"

#include <optional>

struct ProjectRecord;

// The content of the summary file: copies of the record's values at a save.
struct ProjectSummary {
    QString projectName;
    std::optional<QString> thumbnail;
    QString description;

    static ProjectSummary fromRecord(const ProjectRecord& record);
    Json toJson() const;
    friend bool operator==(const ProjectSummary&, const ProjectSummary&) = default;
};

Result<ProjectSummary> parseSummaryJson(const Json& json);
