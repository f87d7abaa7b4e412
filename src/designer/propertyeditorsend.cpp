/*
 * Turns each property edit into one store event, keeping their order.
 */
#include "propertyeditorsend.h"

#include "designerstore.h"

void sendPropertyEdits(DesignerStore& store, const WidgetAddress& target, const PropertyEdits& edits)
{
    for (const auto& edit : edits)
        store.add(SetWidgetPropertyEvent{edit.name, edit.value, target});
}
