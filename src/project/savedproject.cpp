#include "savedproject.h"

#include "channels/channelsfile.h"
#include "model/jsonio.h"

namespace {

constexpr qint64 maxCompared = qint64(1) << 30;

bool differs(const QByteArray& now, const QByteArray& taken, const QString& path)
{
    if (now == taken)
        return false;
    const auto onDisk = readWholeFile(path, maxCompared);
    return !onDisk || *onDisk != now;
}

} // namespace

QByteArray SavedProject::formsBytes(const ProjectSession& session)
{
    if (!session.project)
        return {};
    const auto bytes = encodeJson(session.project->toJson());
    return bytes ? *bytes : QByteArray();
}

QByteArray SavedProject::channelsBytes(const ProjectSession& session)
{
    if (!session.channelTreeRoot)
        return {};
    const auto bytes = encodeJson(channelTreeToJson(*session.channelTreeRoot));
    return bytes ? *bytes : QByteArray();
}

void SavedProject::takeAll(const ProjectSession& session)
{
    takeForms(session);
    takeChannels(session);
}

void SavedProject::takeForms(const ProjectSession& session)
{
    m_forms = formsBytes(session);
}

void SavedProject::takeChannels(const ProjectSession& session)
{
    m_channels = channelsBytes(session);
}

void SavedProject::clear()
{
    m_forms.clear();
    m_channels.clear();
}

bool SavedProject::formsChanged(const ProjectSession& session) const
{
    return session.project && differs(formsBytes(session), m_forms, session.projectFilePath);
}

bool SavedProject::channelsChanged(const ProjectSession& session) const
{
    return session.channelTreeRoot && differs(channelsBytes(session), m_channels, session.channelsFilePath);
}
