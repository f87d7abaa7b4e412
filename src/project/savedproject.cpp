/*
 * Keeps the encoded bytes of the settings, the forms and the channel tree as they were last taken.
 * Freshly encoded bytes are compared against these snapshots and against the files on disk. The
 * take methods record snapshots. unsaved reports a part as changed only when its bytes differ from
 * the snapshot and the matching file on disk also differs from what would be written now.
 */
#include "savedproject.h"

#include "channels/channelsfile.h"
#include "model/jsonio.h"

namespace {

// This value is the read limit passed to readWholeFile; a read that fails for any reason counts as
// a difference.
constexpr qint64 maxCompared = qint64(1) << 30;

QByteArray encoded(const Json& json)
{
    const auto bytes = encodeJson(json);
    // A failed encode yields empty bytes, the same as a part without content.
    return bytes ? *bytes : QByteArray();
}

bool differsFromDisk(const QByteArray& now, const QString& path)
{
    const auto onDisk = readWholeFile(path, maxCompared);
    return !onDisk || *onDisk != now;
}

} // namespace

QByteArray SavedProject::projectBytes(const ProjectSession& session)
{
    return session.project ? encoded(session.project->toJson()) : QByteArray();
}

QByteArray SavedProject::settingsBytes(const ProjectSession& session)
{
    return session.project ? encoded(session.project->headerJson()) : QByteArray();
}

QByteArray SavedProject::formsBytes(const ProjectSession& session)
{
    return session.project ? encoded(session.project->formsJson()) : QByteArray();
}

QByteArray SavedProject::channelsBytes(const ProjectSession& session)
{
    return session.channelTreeRoot ? encoded(channelTreeToJson(*session.channelTreeRoot)) : QByteArray();
}

void SavedProject::takeAll(const ProjectSession& session)
{
    takeForms(session);
    takeChannels(session);
}

void SavedProject::takeForms(const ProjectSession& session)
{
    // Taking the forms also takes the settings, because both live in the project file.
    takeSettings(session);
    m_forms = formsBytes(session);
}

void SavedProject::takeSettings(const ProjectSession& session)
{
    m_settings = settingsBytes(session);
}

void SavedProject::takeChannels(const ProjectSession& session)
{
    m_channels = channelsBytes(session);
}

void SavedProject::clear()
{
    m_settings.clear();
    m_forms.clear();
    m_channels.clear();
}

UnsavedParts SavedProject::unsaved(const ProjectSession& session) const
{
    UnsavedParts parts;
    if (session.project) {
        parts.settings = settingsBytes(session) != m_settings;
        parts.forms = formsBytes(session) != m_forms;
        // The project file as it stands on disk holds them already.
        if ((parts.settings || parts.forms) &&
            !differsFromDisk(projectBytes(session), session.projectFilePath))
            parts.settings = parts.forms = false;
    }
    parts.channels = channelsChanged(session);
    return parts;
}

bool SavedProject::channelsChanged(const ProjectSession& session) const
{
    if (!session.channelTreeRoot)
        return false;
    const QByteArray now = channelsBytes(session);
    // The channels count as changed only when their bytes differ from both the snapshot and the
    // channels file. A save made elsewhere that wrote these exact bytes therefore clears the flag.
    return now != m_channels && differsFromDisk(now, session.channelsFilePath);
}
