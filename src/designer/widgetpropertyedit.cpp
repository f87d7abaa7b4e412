#include "widgetpropertyedit.h"

#include "model/consolelog.h"
#include "model/jsonio.h"

#include <climits>

namespace {

const QString animatedImageKey = QStringLiteral("widgetAnimatedImage");
const QString backgroundImageKey = QStringLiteral("formbackgroundImage");
const QString rangesKey = QStringLiteral("widgetRanges");

bool isImageKey(const QString& name)
{
    return name == animatedImageKey || name == backgroundImageKey;
}

// The end of the low range and of the middle range, from a list holding
// minimum, end of low, end of middle, maximum.
std::optional<std::pair<PropertyValue, PropertyValue>> rangeEnds(const PropertyValue& value)
{
    const auto* list = value.get<SharedList>();
    if (!list || !*list || (*list)->size() < 3)
        return std::nullopt;
    return std::pair{(**list)[1], (**list)[2]};
}

std::optional<WidgetPropertyChangedState> editWidget(FormRecord& form, const SetWidgetPropertyEvent& event,
                                                     const std::optional<MemoryImage>& image)
{
    auto layer = form.findLayer(event.widgetId);
    if (!layer || !layer->child())
        return std::nullopt;
    std::optional<std::pair<PropertyValue, PropertyValue>> ends;
    if (event.propertyName == rangesKey) {
        ends = rangeEnds(event.value);
        if (!ends) {
            consoleLog(QStringLiteral("widgetRanges needs at least three values: edit dropped"));
            return std::nullopt;
        }
    }
    auto& record = *layer->child();
    if (!record.properties().set(event.propertyName, event.value))
        return std::nullopt;
    consoleLog(QStringLiteral("child.id-->") + QString::number(record.id().value_or(event.widgetId)));
    if (event.propertyName == animatedImageKey && image)
        record.properties().set(QStringLiteral("widgetAnimatedMemoryImage"), *image);
    if (ends) {
        record.properties().set(QStringLiteral("widgetEndOfMinvalue"), ends->first);
        record.properties().set(QStringLiteral("widgetEndOfMidleValue"), ends->second);
    }
    return WidgetPropertyChangedState{shownPropertyList(record.properties(), true), event.propertyName,
                                      event.value, event.widgetId, layer->child()};
}

std::optional<WidgetPropertyChangedState> editForm(FormRecord& form, const SetWidgetPropertyEvent& event,
                                                   const std::optional<MemoryImage>& image)
{
    if (!form.properties().set(event.propertyName, event.value))
        return std::nullopt;
    if (event.propertyName == backgroundImageKey && image)
        form.properties().set(QStringLiteral("formbackgroundMemoryImage"), *image);
    return WidgetPropertyChangedState{shownPropertyList(form.properties(), false), event.propertyName,
                                      event.value, 0, nullptr};
}

std::optional<WidgetPropertyChangedState> toggleSelection(FormRecord& form,
                                                          const SetWidgetPropertyEvent& event)
{
    if (event.widgetId == INT_MIN)
        return std::nullopt;
    auto layer = form.findLayer(-event.widgetId);
    if (!layer)
        return std::nullopt;
    layer->setSelected(!layer->selected());
    consoleLog(QStringLiteral("MyCheckBox in form content row is changed"));
    return WidgetPropertyChangedState{{}, event.propertyName, event.value, event.widgetId, nullptr};
}

} // namespace

std::optional<WidgetPropertyChangedState> applyPropertyEdit(DesignerContext& context,
                                                            const SetWidgetPropertyEvent& event)
{
    if (!context.project())
        return std::nullopt;
    std::optional<MemoryImage> image;
    if (isImageKey(event.propertyName)) {
        auto bytes = readWholeFile(event.value.text(), maxPropertyImageBytes);
        if (!bytes) {
            consoleLog(bytes.error());
            return std::nullopt;
        }
        image = MemoryImage{*bytes};
    }
    auto form = context.currentForm();
    if (!form)
        return std::nullopt;
    if (event.widgetId > 0)
        return editWidget(*form, event, image);
    if (event.widgetId == 0)
        return editForm(*form, event, image);
    return toggleSelection(*form, event);
}
