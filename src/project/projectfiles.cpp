/*
 * Reads and writes the project file and its summary file, and opens a picked project into a new
 * session. Each write first passes its target to checkWriteTarget with the expected extension and
 * returns any refusal unchanged. The session overloads return a fixed message when no record is
 * loaded. The project file is streamed through a JsonWriter sized from the forms' size hints,
 * while the summary is built as a Json value and given to writeJsonFile. openProjectSession makes
 * the session before reading, so a failed read still returns a session, only without a record.
 */
#include "projectfiles.h"

#include "model/jsonio.h"
#include "model/paths.h"
#include "projectsummary.h"

namespace {

const QString noRecord = QStringLiteral("Project is not createed yet!");

} // namespace

QString writeProjectFile(const ProjectRecord& record, const QString& path)
{
    if (QString refused = checkWriteTarget(path, QStringLiteral(".proj")); !refused.isEmpty())
        return refused;
    // The writer reserves 4096 bytes for the header plus each form's hint; two forms hinting 10000
    // and 2000 give 16096.
    qsizetype expectedSize = 4096;
    for (const auto& entry : record.forms)
        expectedSize += entry.second->jsonSizeHint();
    JsonWriter writer(expectedSize);
    record.writeJson(writer);
    return writeEncodedJsonFile(path, writer.finish());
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
    // The path is built from the record's project name and the session's folder, so it is derived
    // only once the record is known to exist.
    const QString path = summaryFilePath(session);
    if (QString refused = checkWriteTarget(path, QStringLiteral(".thumb")); !refused.isEmpty())
        return refused;
    return writeJsonFile(path, ProjectSummary::fromRecord(*session.project).toJson());
}

Result<ProjectRecord> readProjectFile(const QString& path, QList<UnreadableImage>* unreadableImages)
{
    const auto bytes = readJsonFileBytes(path);
    if (!bytes)
        return Result<ProjectRecord>::failure(bytes.error());
    FormReadContext context;
    // Setting sourceName makes every parse message begin with the path.
    context.sourceName = path;
    return parseProjectBytes(*bytes, context, unreadableImages);
}

Result<ProjectSummary> readSummaryFile(const QString& path)
{
    const auto json = readJsonFile(path);
    if (!json)
        return Result<ProjectSummary>::failure(json.error());
    auto summary = parseSummaryJson(*json);
    // Parse errors are prefixed with the path here, while read errors from readJsonFile are passed
    // on as they come.
    if (!summary)
        return Result<ProjectSummary>::failure(QStringLiteral("%1: %2").arg(path, summary.error()));
    return summary;
}

OpenedProject openProjectSession(const QString& pickedPath)
{
    // The session's file name and folder come from the picked path before anything is read, so
    // they are set even when the read fails.
    const SplitPath split = splitAtLastSeparator(pickedPath);
    auto session = std::make_shared<ProjectSession>(initProjectSession(split.fileName));
    session->projectDir = split.folder;
    QList<UnreadableImage> unreadable;
    auto record = readProjectFile(pickedPath, &unreadable);
    // On failure the session keeps no record, and the unreadable-image list is dropped.
    if (!record)
        return {session, record.error(), {}};
    session->project = std::make_shared<ProjectRecord>(std::move(*record));
    // Both paths come from the stored record, not from the picked path; a record that stores null
    // for either leaves it empty.
    session->channelsFilePath = session->project->channelsConfigName.value_or(QString());
    session->projectFilePath = session->project->projectPathPlusName.value_or(QString());
    return {session, {}, unreadable};
}
