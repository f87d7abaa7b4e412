/*
 * Applies one SetWidgetPropertyEvent to the form named in it and builds the state the designer
 * shows afterwards. applyPropertyEdit reads any image file first, then finds the addressed form
 * and dispatches on the widget id to editWidget, editForm or toggleSelection. Both edit paths set
 * the main property before any derived key, so a refused value changes nothing. dropStaleEdit only
 * logs; the caller still gets none.
 */
#include "widgetpropertyedit.h"

#include "model/consolelog.h"
#include "model/jsonio.h"

#include <climits>

namespace {

// Keys whose value is an image file path; their edits also store the file's bytes under a matching
// memory-image key.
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
    // A null list or fewer than three entries gives none; the entries need not be numbers.
    if (!list || !*list || (*list)->size() < 3)
        return std::nullopt;
    // E.g. [0, 30, 70, 100] gives 30 and 70.
    return std::pair{(**list)[1], (**list)[2]};
}

// An edit made for a form or widget that has gone since changes nothing.
void dropStaleEdit(const SetWidgetPropertyEvent& event, const QString& why)
{
    consoleLog(
        QStringLiteral("%1 not set: form \"%2\" %3").arg(event.propertyName, event.target.formName, why));
}

std::optional<WidgetPropertyChangedState> editWidget(FormRecord& form, const SetWidgetPropertyEvent& event,
                                                     const std::optional<MemoryImage>& image)
{
    const int id = event.target.widgetId;
    auto layer = form.findLayer(id);
    if (!layer || !layer->child()) {
        dropStaleEdit(event, QStringLiteral("has no widget %1").arg(id));
        return std::nullopt;
    }
    std::optional<std::pair<PropertyValue, PropertyValue>> ends;
    if (event.propertyName == rangesKey) {
        // The list is checked before anything is set, so a short range list leaves the record as
        // it was.
        ends = rangeEnds(event.value);
        if (!ends) {
            consoleLog(QStringLiteral("widgetRanges needs at least three values: edit dropped"));
            return std::nullopt;
        }
    }
    auto& record = *layer->child();
    if (!record.properties().set(event.propertyName, event.value))
        return std::nullopt;
    // The record's own id is logged when it has one, else the addressed id.
    consoleLog(QStringLiteral("child.id-->") + QString::number(record.id().value_or(id)));
    // image is set by the caller only for image keys, and only the animated-image key stores it on
    // a widget.
    if (event.propertyName == animatedImageKey && image)
        record.properties().set(QStringLiteral("widgetAnimatedMemoryImage"), *image);
    if (ends) {
        // The two ends are copied into their own keys so that they stay in step with widgetRanges.
        record.properties().set(QStringLiteral("widgetEndOfMinvalue"), ends->first);
        record.properties().set(QStringLiteral("widgetEndOfMidleValue"), ends->second);
    }
    return WidgetPropertyChangedState{shownPropertyList(record.properties(), true),
                                      event.propertyName,
                                      event.value,
                                      id,
                                      layer->child(),
                                      event.target.formName};
}

std::optional<WidgetPropertyChangedState> editForm(FormRecord& form, const SetWidgetPropertyEvent& event,
                                                   const std::optional<MemoryImage>& image)
{
    // A refused value returns none before the background image key is touched.
    if (!form.properties().set(event.propertyName, event.value))
        return std::nullopt;
    if (event.propertyName == backgroundImageKey && image)
        form.properties().set(QStringLiteral("formbackgroundMemoryImage"), *image);
    // A form edit carries widget id 0 and no record.
    return WidgetPropertyChangedState{shownPropertyList(form.properties(), false),
                                      event.propertyName,
                                      event.value,
                                      0,
                                      nullptr,
                                      event.target.formName};
}

std::optional<WidgetPropertyChangedState> toggleSelection(FormRecord& form,
                                                          const SetWidgetPropertyEvent& event)
{
    const int id = event.target.widgetId;
    // INT_MIN has no positive negation in int, so it is treated as no layer instead of being
    // negated.
    auto layer = id == INT_MIN ? nullptr : form.findLayer(-id);
    if (!layer) {
        // The id is widened before negating for the same reason, so even INT_MIN logs as a
        // positive number.
        dropStaleEdit(event, QStringLiteral("has no widget %1").arg(-qint64(id)));
        return std::nullopt;
    }
    layer->setSelected(!layer->selected());
    consoleLog(QStringLiteral("MyCheckBox in form content row is changed"));
    // The state carries an empty property list, since only the layer's flag changed.
    return WidgetPropertyChangedState{{},      event.propertyName,   event.value, id,
                                      nullptr, event.target.formName};
}

} // namespace

std::optional<WidgetPropertyChangedState> applyPropertyEdit(DesignerContext& context,
                                                            const SetWidgetPropertyEvent& event)
{
    if (!context.project())
        return std::nullopt;
    std::optional<MemoryImage> image;
    if (isImageKey(event.propertyName)) {
        // The file is read before the form is looked up, with maxPropertyImageBytes as the cap, so
        // an unreadable image is dropped whether or not the form is still there.
        auto bytes = readWholeFile(event.value.text(), maxPropertyImageBytes);
        if (!bytes) {
            consoleLog(bytes.error());
            return std::nullopt;
        }
        image = MemoryImage{*bytes};
    }
    // The form the edit was made for, whichever is in front now.
    auto form = context.form(event.target.formName);
    if (!form) {
        dropStaleEdit(event, QStringLiteral("no longer exists"));
        return std::nullopt;
    }
    if (event.target.widgetId > 0)
        return editWidget(*form, event, image);
    if (event.target.widgetId == 0)
        return editForm(*form, event, image);
    // Every negative id, INT_MIN included, ends here.
    return toggleSelection(*form, event);
}
