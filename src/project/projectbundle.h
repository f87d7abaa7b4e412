#pragma once

#include "bundlefiles.h"
#include "dangersoundsource.h"
#include "model/messagesink.h"
#include "projectsession.h"

#include <QStringList>

// What a bundle run did: whether the archive was written, the entry names in
// order, and one line per file left out ("error adding to arhive image
// file--> <path>: <why>"), each also written to the console log.
struct BundleOutcome {
    bool written = false;
    QStringList entries;
    QStringList problems;
};

class ProjectBundle {
public:
    // The menu action: the guards, gathering, writing, then the closing message;
    // the caller shows the lines of the files left out.
    static BundleOutcome createBundle(const ProjectSession* session, const DangerSoundSource& sounds,
                                      MessageSink& messages);
    // The image paths of the forms (in the forms' order, each form's background
    // and then its widgets in list order) and the danger sounds.
    static BundleFiles collectBundleFiles(const ProjectRecord& record, const DangerSoundSource& sounds);
    // Writes bundleFilePath(session): the images, the thumbnail, the sounds, the
    // project, summary and channels files. Every file that cannot be packed is
    // reported and the rest are still packed.
    static BundleOutcome writeBundleArchive(const ProjectSession& session, const BundleFiles& files,
                                            MessageSink& messages);
    // "Bundle was created, but 2 of its files could not be added"
    static QString bundleProblemsSummary(const BundleOutcome& outcome);
};
