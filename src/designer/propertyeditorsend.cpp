#include "propertyeditorsend.h"

#include "designerstore.h"

void sendPropertyEdits(DesignerStore& store, int widgetId, const PropertyEdits& edits)
{
    for (const auto& edit : edits)
        store.add(SetWidgetPropertyEvent{edit.name, edit.value, widgetId});
}
