#pragma once

#include "projectsession.h"
#include "projectsummary.h"

#include "model/result.h"

#include <QString>

// Every write is atomic (the old file stays whole on failure) and returns an
// empty string on success, else a message that names the file.

// Refuses a path that does not end in ".proj".
QString writeProjectFile(const ProjectRecord& record, const QString& path);
// The session's record to its projectFilePath.
QString writeProjectFile(const ProjectSession& session);
// The summary of the session's record to summaryFilePath().
QString writeSummaryFile(const ProjectSession& session);

// Errors name the file and the member at fault. Form images that cannot be
// read are listed in unreadableImages (when given); the read still succeeds.
Result<ProjectRecord> readProjectFile(const QString& path,
                                      QList<UnreadableImage>* unreadableImages = nullptr);
Result<ProjectSummary> readSummaryFile(const QString& path);

// An open of the picked file: the session exists even when the read fails (it
// then has no record and error says why). Its paths come from the stored
// record, its folder from the picked path.
struct OpenedProject {
    std::shared_ptr<ProjectSession> session;
    QString error;
    QList<UnreadableImage> unreadableImages;
};
OpenedProject openProjectSession(const QString& pickedPath);
