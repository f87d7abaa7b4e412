#include "projectfiles.h"

#include "paths.h"
#include "projectsummary.h"

namespace {

const QString noRecord = QStringLiteral("Project is not createed yet!");

template <class T> Result<T> readAndParse(const QString& path, Result<T> (*parse)(const Json&))
{
    const auto json = readJsonFile(path);
    if (!json)
        return Result<T>::failure(json.error());
    auto parsed = parse(*json);
    if (!parsed)
        return Result<T>::failure(QStringLiteral("%1: %2").arg(path, parsed.error()));
    return parsed;
}

} // namespace

QString writeProjectFile(const ProjectRecord& record, const QString& path)
{
    if (QString refused = checkWriteTarget(path, QStringLiteral(".proj")); !refused.isEmpty())
        return refused;
    return writeJsonFile(path, record.toJson());
}

QString writeProjectFile(const ProjectSession& session)
{
    if (!session.project)
        return noRecord;
    return writeProjectFile(*session.project, session.projectFilePath);
}

QString writeSummaryFile(const ProjectSession& session)
{
    if (!session.project)
        return noRecord;
    const QString path = summaryFilePath(session);
    if (QString refused = checkWriteTarget(path, QStringLiteral(".thumb")); !refused.isEmpty())
        return refused;
    return writeJsonFile(path, ProjectSummary::fromRecord(*session.project).toJson());
}

Result<ProjectRecord> readProjectFile(const QString& path)
{
    return readAndParse<ProjectRecord>(path, &parseProjectJson);
}

Result<ProjectSummary> readSummaryFile(const QString& path)
{
    return readAndParse<ProjectSummary>(path, &parseSummaryJson);
}

OpenedProject openProjectSession(const QString& pickedPath)
{
    const SplitPath split = splitAtLastSeparator(pickedPath);
    auto session = std::make_shared<ProjectSession>(initProjectSession(split.fileName));
    session->projectDir = split.folder;
    auto record = readProjectFile(pickedPath);
    if (!record)
        return {session, record.error()};
    session->project = std::make_shared<ProjectRecord>(std::move(*record));
    session->channelsFilePath = session->project->channelsConfigName.value_or(QString());
    session->projectFilePath = session->project->projectPathPlusName.value_or(QString());
    return {session, {}};
}
