#pragma once

#include "formlistdialog.h"
#include "propertyeditorseams.h"

class DesignerStore;

// The seams as the running program fills them: Qt's file dialog, the colour
// wheel dialog, the pop-up container picker and the form list dialog.
PropertyEditorSeams makeQtPropertyEditorSeams(DesignerStore& store);

// The open project as the form list dialog sees it; a deletion removes the
// form and closes its tab through the store.
FormListHost designerFormListHost(DesignerStore& store, QWidget* questionParent);
