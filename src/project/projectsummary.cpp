/*
 * Copies a record's name, thumbnail and description into a summary, and converts that summary to
 * and from a JSON object.
 */
#include "projectsummary.h"

#include "jsonmembers.h"
#include "projectrecord.h"

ProjectSummary ProjectSummary::fromRecord(const ProjectRecord& record)
{
    return {record.projectName, record.thumbnail, record.description};
}

Json ProjectSummary::toJson() const
{
    Json json = Json::object();
    json["projectName"] = toUtf8(projectName);
    // A missing thumbnail is written as null, so the key is always present.
    json["thumbnail"] = thumbnail ? Json(toUtf8(*thumbnail)) : Json(nullptr);
    json["description"] = toUtf8(description);
    return json;
}

Result<ProjectSummary> parseSummaryJson(const Json& json)
{
    using namespace JsonMembers;
    if (!json.is_object())
        return Result<ProjectSummary>::failure(QStringLiteral("the summary is not a JSON object"));
    const auto name = requireString(json, "projectName");
    if (!name)
        return Result<ProjectSummary>::failure(name.error());
    const auto thumbnail = optionalString(json, "thumbnail");
    if (!thumbnail)
        return Result<ProjectSummary>::failure(thumbnail.error());
    const auto description = optionalString(json, "description");
    if (!description)
        return Result<ProjectSummary>::failure(description.error());
    // Only the name is required; thumbnail and description may be null or missing, and a missing
    // description becomes an empty string. The first failing member's message comes back without a
    // file prefix, which readSummaryFile then adds.
    return ProjectSummary{*name, *thumbnail, description->value_or(QString())};
}
