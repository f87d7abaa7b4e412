#pragma once

#include "projectrecord.h"

#include <QString>

#include <map>
#include <memory>

// Held by pointer only, so that the session does not depend on the channel
// library's headers.
struct ChannelTreeNode;
class ChannelRecord;

// The open project: its record and where its files are.
struct ProjectSession {
    // None while an open is reading, or after that read failed.
    std::shared_ptr<ProjectRecord> project;
    QString projectFileName;
    QString projectDir; // with its final separator
    QString projectFilePath;
    std::shared_ptr<ChannelTreeNode> channelTreeRoot;
    QString channelsFilePath;
    QString currentFormName;
    std::map<QString, std::shared_ptr<ChannelRecord>> aliasedChannels;
};

ProjectSession initProjectSession(const QString& fileName);

// The session of a new project saved under the chosen path (no extension):
// record, names and paths set; the channel tree is left to the caller.
std::shared_ptr<ProjectSession> newProjectSession(const QString& chosenPath, const ProjectRatio& ratio);

// projectDir + the project name's file name cut at its last point + ".thumb".
// Only the file name part of the stored project name counts, so the summary
// always lands in the project's folder.
QString summaryFilePath(const ProjectSession& session);
// projectDir + projectFileName cut at its first point + ".bundle".
QString bundleFilePath(const ProjectSession& session);
