#pragma once

#include "projectsession.h"

#include <QByteArray>

// Which parts of the open project hold changes not saved yet: its own
// settings (those of Preferences), its forms, its channel tree.
struct UnsavedParts {
    bool settings = false;
    bool forms = false;
    bool channels = false;
    bool any() const { return settings || forms || channels; }
};

// What the open project's files held when it was last saved or opened, to
// tell whether its settings, forms or channels hold changes not written yet.
// The files as written are compared, so a change made and undone by hand is
// no change, and a save made elsewhere (the channel editor's own) counts.
class SavedProject {
public:
    // Every part as it stands now (after a new project, an open, a save).
    void takeAll(const ProjectSession& session);
    // The project file: settings and forms.
    void takeForms(const ProjectSession& session);
    // The settings alone, as if they had been saved: for a change that is
    // none of the user's (a default filled in).
    void takeSettings(const ProjectSession& session);
    void takeChannels(const ProjectSession& session);
    void clear();

    UnsavedParts unsaved(const ProjectSession& session) const;
    bool settingsChanged(const ProjectSession& session) const { return unsaved(session).settings; }
    bool formsChanged(const ProjectSession& session) const { return unsaved(session).forms; }
    bool channelsChanged(const ProjectSession& session) const;
    bool anyChanged(const ProjectSession& session) const { return unsaved(session).any(); }

    // The bytes each file (or part) would hold if written now; empty without content.
    static QByteArray projectBytes(const ProjectSession& session);
    static QByteArray settingsBytes(const ProjectSession& session);
    static QByteArray formsBytes(const ProjectSession& session);
    static QByteArray channelsBytes(const ProjectSession& session);

private:
    QByteArray m_settings;
    QByteArray m_forms;
    QByteArray m_channels;
};
