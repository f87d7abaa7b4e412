/*
 * Converts the new-project dialog's ratio settings to and from a JSON object whose keys are the
 * field names.
 */
#include "projectratio.h"

#include "jsonmembers.h"

Json ProjectRatio::toJson() const
{
    Json json = Json::object();
    json["isDesktop"] = isDesktop;
    json["isPortrait"] = isPortrait;
    json["sideA"] = sideA;
    json["sideB"] = sideB;
    json["desktopLandscapeW"] = desktopLandscapeW;
    json["desktopLandscapeH"] = desktopLandscapeH;
    json["desktopPortraitW"] = desktopPortraitW;
    json["desktopPortraitH"] = desktopPortraitH;
    return json;
}

Result<ProjectRatio> projectRatioFromJson(const Json& json)
{
    using namespace JsonMembers;
    if (!json.is_object())
        return Result<ProjectRatio>::failure(QStringLiteral("must be an object"));
    ProjectRatio ratio;
    // A table of keys and field pointers lets one loop read both flags. The first missing or
    // wrongly typed member ends the parse with its message, and the values read before it are
    // discarded along with ratio.
    const std::pair<const char*, bool*> flags[] = {{"isDesktop", &ratio.isDesktop},
                                                   {"isPortrait", &ratio.isPortrait}};
    for (const auto& [key, field] : flags) {
        const auto value = requireBool(json, key);
        if (!value)
            return Result<ProjectRatio>::failure(value.error());
        *field = *value;
    }
    // The six sizes follow the same pattern through requireInteger; their order here only decides
    // which error is reported first.
    const std::pair<const char*, qint64*> sizes[] = {
        {"sideA", &ratio.sideA},
        {"sideB", &ratio.sideB},
        {"desktopLandscapeW", &ratio.desktopLandscapeW},
        {"desktopLandscapeH", &ratio.desktopLandscapeH},
        {"desktopPortraitW", &ratio.desktopPortraitW},
        {"desktopPortraitH", &ratio.desktopPortraitH},
    };
    for (const auto& [key, field] : sizes) {
        const auto value = requireInteger(json, key);
        if (!value)
            return Result<ProjectRatio>::failure(value.error());
        *field = *value;
    }
    return ratio;
}
