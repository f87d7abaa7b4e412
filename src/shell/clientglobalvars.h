#pragma once

#include "projecttitlestore.h"

#include "channels/channeleditorvalues.h"
#include "channels/channeltreestore.h"
#include "designer/designercontext.h"
#include "designer/designerstore.h"
#include "devicelink/devicesstore.h"

#include <memory>

// The program-wide values: made once by the root, handed down by reference,
// made fresh by each test.
struct ClientGlobalVars {
    ClientGlobalVars();
    ClientGlobalVars(const ClientGlobalVars&) = delete;
    ClientGlobalVars& operator=(const ClientGlobalVars&) = delete;

    double screenHeight = 0.0;
    double screenWidth = 0.0;
    DesignerContext designer;
    ChannelEditorValues channels;
    // Made in this order, and never replaced.
    std::unique_ptr<DesignerStore> designerStore;
    std::unique_ptr<ProjectTitleStore> projectTitleStore;
    std::unique_ptr<ChannelTreeStore> channelTreeStore;
    std::unique_ptr<DevicesStore> devicesStore;

    ProjectSession* session() const { return designer.projectSession.get(); }
};
