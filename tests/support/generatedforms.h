#pragma once

#include "model/widgetrecords.h"
#include "project/projectrecord.h"

// Forms of every placed kind with its defaults, a name and a place of its
// own on each widget, and, when asked, now and then a GIF whose file is not
// there: a large project that reads, with trace lines (and unreadable images).
inline void addGeneratedForms(ProjectRecord& record, int forms, int widgetsPerForm, bool missingImages = true)
{
    const auto& kinds = placeableKinds();
    for (int f = 0; f < forms; ++f) {
        auto form = std::make_shared<FormRecord>(QStringLiteral("Form %1").arg(f));
        form->addWatermarkIfEmpty();
        for (int id = 1; id <= widgetsPerForm; ++id) {
            const PlaceableKind& placed = kinds[size_t(f + id) % kinds.size()];
            auto widget = createWidgetRecord(placed.kind, id, placed.chartType);
            PropertyMap& properties = widget->properties();
            properties.set("widgetName", QStringLiteral("Widget %1.%2").arg(f).arg(id));
            const double height = 20.0 + id, width = 150.0, top = 5.0 * id, left = 10.0 + id;
            properties.set("widgetHeight", height);
            properties.set("widgetWidth", width);
            properties.set("widgetTop", top);
            properties.set("widgetLeft", left);
            if (missingImages && placed.kind == WidgetType::gifWidget && id % 3 == 0) {
                properties.set("widgetAnimatedImage", QStringLiteral("/nonexistent/%1.gif").arg(id));
                properties.set("widgetAnimatedMemoryImage", MemoryImage{"GIF89a"});
            }
            form->widgets().emplace_back(std::make_shared<WidgetLayer>(id, height, width, widget, top, left));
        }
        record.forms.insert(form->formName(), form);
    }
}
