/*
 * Creates project sessions and derives the summary and bundle file paths from a session's folder
 * and names.
 */
#include "projectsession.h"

#include "model/paths.h"

ProjectSession initProjectSession(const QString& fileName)
{
    ProjectSession session;
    session.projectFileName = fileName;
    return session;
}

std::shared_ptr<ProjectSession> newProjectSession(const QString& chosenPath, const ProjectRatio& ratio)
{
    const SplitPath split = splitAtLastSeparator(chosenPath);
    // For the chosen path "/d/plant", the file name and record name are "plant.proj", the project
    // file is "/d/plant.proj" and the channels file is "/d/plant.mdb". The record stores both of
    // these paths.
    auto session = std::make_shared<ProjectSession>(initProjectSession(split.fileName + ".proj"));
    session->projectDir = split.folder;
    session->project = std::make_shared<ProjectRecord>(initProjectRecord(session->projectFileName));
    session->project->projectRatio = ratio;
    session->projectFilePath = chosenPath + ".proj";
    session->project->projectPathPlusName = session->projectFilePath;
    session->channelsFilePath = chosenPath + ".mdb";
    session->project->channelsConfigName = session->channelsFilePath;
    return session;
}

QString summaryFilePath(const ProjectSession& session)
{
    const QString name = session.project ? session.project->projectName : QString();
    // Cutting at the last point turns a project name of "plant.proj" into "plant".
    return session.projectDir + cutAtLastPoint(fileNameOf(name)) + ".thumb";
}

QString bundleFilePath(const ProjectSession& session)
{
    // Here the cut is at the first point, so "plant.v2.proj" gives "plant", where the summary
    // path's last-point cut would keep "plant.v2".
    return session.projectDir + cutAtFirstPoint(fileNameOf(session.projectFileName)) + ".bundle";
}
