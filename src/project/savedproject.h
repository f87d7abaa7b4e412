#pragma once

#include "projectsession.h"

#include <QByteArray>

// What the open project's files held when it was last saved or opened, to
// tell whether its forms or its channels hold changes not written yet. The
// files as written are compared, so a change made and undone by hand is no
// change, and a save made elsewhere (the channel editor's own) counts.
class SavedProject {
public:
    // Both parts as they stand now (after a new project, an open, a save).
    void takeAll(const ProjectSession& session);
    void takeForms(const ProjectSession& session);
    void takeChannels(const ProjectSession& session);
    void clear();

    bool formsChanged(const ProjectSession& session) const;
    bool channelsChanged(const ProjectSession& session) const;
    bool anyChanged(const ProjectSession& session) const
    {
        return formsChanged(session) || channelsChanged(session);
    }

    // The bytes each file would hold if written now; empty without content.
    static QByteArray formsBytes(const ProjectSession& session);
    static QByteArray channelsBytes(const ProjectSession& session);

private:
    QByteArray m_forms;
    QByteArray m_channels;
};
