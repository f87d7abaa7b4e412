#pragma once

#include "channels/channelcheck.h"
#include "model/widgetrecord.h"
#include "project/projectsession.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

// Makes the check's aliased channels the open project's.
void storeAliasedChannels(ProjectSession& session, const AliasedChannels& aliased);

// Lists the names of the aliased channels for "widgetBindedAliasedChannel".
// Opening it checks the whole channel tree (which refills the project's
// aliased channels); while the tree has check errors it offers nothing and
// ends at once. Labels are also offered the aliased constants, in grey.
class AliasedChannelPicker : public QDialog {
    Q_OBJECT
public:
    AliasedChannelPicker(std::shared_ptr<ProjectSession> session, WidgetRecordPtr widget,
                         QWidget* parent = nullptr);

    // True when the check found errors (or there is no tree): the dialog
    // is not to be shown, and gives no result.
    bool closedAtOnce() const { return m_closedAtOnce; }
    const QStringList& names() const { return m_names; }
    // The names before this index come from aliased channels; the rest are
    // aliased constants.
    int aliasedCount() const { return m_aliasedCount; }
    const std::optional<QString>& picked() const { return m_picked; }

    void pick(const QString& name);

    static constexpr int dialogWidth = 300;
    static constexpr int dialogHeight = 500;

private:
    void collectNames(ProjectSession& session, const WidgetRecord* widget);
    QWidget* namesBox();

    QStringList m_names;
    int m_aliasedCount = 0;
    bool m_closedAtOnce = false;
    std::optional<QString> m_picked;
};
