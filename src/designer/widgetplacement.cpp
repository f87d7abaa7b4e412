/*
 * Gives new and pasted widget layers their ids, names and places in a form. nextWidgetId scans the
 * form's layers for the largest id; placeNewWidget uses it to number, name and position a palette
 * record and append its layer; pasteCopy builds a renamed, shifted copy of an existing layer under
 * an id the caller supplies.
 */
#include "widgetplacement.h"

#include "propertydeepcopy.h"

#include <algorithm>

int nextWidgetId(const FormRecord& form)
{
    int largest = 0;
    for (const auto& element : form.widgets()) {
        if (element.isLayer())
            largest = std::max(largest, element.layer()->id());
    }
    // The largest id plus one, so a deleted top id is handed out again: layers 1, 2 and 3 with 3
    // deleted give 3.
    return largest + 1;
}

WidgetLayerPtr placeNewWidget(FormRecord& form, const WidgetRecordPtr& record, bool stateful)
{
    const int id = nextWidgetId(form);
    record->setId(id);
    auto& properties = record->properties();
    // E.g. a widgetName of "label" with id 4 becomes "label4".
    properties.set(QStringLiteral("widgetName"),
                   properties.value(QStringLiteral("widgetName")).text() + QString::number(id));
    const QString& formName = form.formName();
    if (stateful && (formName.contains(QLatin1String("-cell")) || formName.contains(QLatin1String("-map"))))
        properties.set(QStringLiteral("widgetPositionIsFixed"), true);

    const double width = properties.value(QStringLiteral("widgetWidth")).toDouble().value_or(150.0);
    const double height = properties.value(QStringLiteral("widgetHeight")).toDouble().value_or(100.0);
    // E.g. id 3 gives left 115 and top 65, so each new widget lands further down and right.
    const double left = 100.0 + 5.0 * id;
    const double top = 50.0 + 5.0 * id;
    // Width and height fall back to 150 and 100 when the record has no numbers for them.
    auto layer = std::make_shared<WidgetLayer>(id, height, width, record, top, left);
    properties.set(QStringLiteral("widgetLeft"), left);
    properties.set(QStringLiteral("widgetTop"), top);
    form.addWatermarkIfEmpty();
    form.widgets().emplace_back(layer);
    return layer;
}

WidgetLayerPtr pasteCopy(const WidgetLayer& source, int id)
{
    if (!source.child())
        return nullptr;
    auto record = source.child()->newWithId(id);
    if (!record)
        return nullptr;
    record->properties() = deepCopy(source.child()->properties());
    record->setId(id);
    const PropertyValue name = record->property(QStringLiteral("widgetName"));
    if (const auto* text = name.get<QString>()) {
        QString renamed = *text;
        const qsizetype at = renamed.indexOf(QLatin1String("Widget"));
        // Only the first "Widget" (6 characters) is replaced: "myWidget_Widget" becomes
        // "mycopy_Widget_Widget"; a name without it is kept as it is.
        if (at >= 0)
            renamed.replace(at, 6, QStringLiteral("copy_Widget"));
        record->properties().set(QStringLiteral("widgetName"), renamed);
    }
    auto layer = source.copyLayer(id, record);
    layer->setLeft(layer->left() + 10.0);
    layer->setTop(layer->top() + 10.0);
    return layer;
}
