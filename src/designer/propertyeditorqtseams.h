#pragma once

#include "channeltreepicker.h"
#include "formlistdialog.h"
#include "propertyeditorseams.h"

class DesignerStore;

// The seams as the running program fills them: Qt's file dialog, the colour
// wheel dialog, the pop-up container picker, the form list dialog, the
// channel binding dialogs over the channel editor's store, and the list
// dialogs (whose images editor shows the shipped logo from assetsDir).
PropertyEditorSeams makeQtPropertyEditorSeams(DesignerStore& store, ChannelPickerHost channels,
                                              QString assetsDir);

// The open project as the form list dialog sees it; a deletion removes the
// form and closes its tab through the store.
FormListHost designerFormListHost(DesignerStore& store, QWidget* questionParent);
