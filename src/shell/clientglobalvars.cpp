/*
 * Sets up the program-wide values. The channel editor reads its tree root through the designer's
 * current session, yielding null when there is no session, and the four stores are then made in
 * their declared order.
 */
#include "clientglobalvars.h"

ClientGlobalVars::ClientGlobalVars()
{
    channels.treeRoot = [this]() -> ChannelTreeNodePtr {
        return designer.projectSession ? designer.projectSession->channelTreeRoot : nullptr;
    };
    designerStore = std::make_unique<DesignerStore>(designer);
    projectTitleStore = std::make_unique<ProjectTitleStore>();
    channelTreeStore = std::make_unique<ChannelTreeStore>(channels);
    devicesStore = std::make_unique<DevicesStore>();
}
