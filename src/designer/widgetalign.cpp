/*
 * Aligns selected layers on one axis to the box of the first selected layer. boxOf reads each
 * record's four position properties, alignedValue computes the new left or top for the chosen edge
 * or centre, and isHorizontal picks which property and layer place get written. A layer whose
 * record lacks any numeric coordinate is skipped.
 */
#include "widgetalign.h"

#include <optional>

namespace {

struct Box {
    double left, width, top, height;
};

std::optional<Box> boxOf(const WidgetRecord& record)
{
    const auto left = record.property(QStringLiteral("widgetLeft")).toDouble();
    const auto width = record.property(QStringLiteral("widgetWidth")).toDouble();
    const auto top = record.property(QStringLiteral("widgetTop")).toDouble();
    const auto height = record.property(QStringLiteral("widgetHeight")).toDouble();
    // One missing or non-numeric coordinate makes the whole box unavailable.
    if (!left || !width || !top || !height)
        return std::nullopt;
    return Box{*left, *width, *top, *height};
}

bool isHorizontal(WidgetsAlign align)
{
    return align == WidgetsAlign::toLeft || align == WidgetsAlign::toCenterVerticaly ||
           align == WidgetsAlign::toRight;
}

double alignedValue(WidgetsAlign align, const Box& ref, const Box& box)
{
    switch (align) {
    case WidgetsAlign::toLeft:
        return ref.left;
    case WidgetsAlign::toCenterVerticaly:
        // Centres the box on the reference's horizontal middle; e.g. reference left 100, width 200
        // and box width 50 give 200 - 25 = 175.
        return (ref.left + ref.width / 2) - box.width / 2;
    case WidgetsAlign::toRight:
        return (ref.left + ref.width) - box.width;
    case WidgetsAlign::toTop:
        return ref.top;
    case WidgetsAlign::toCenterHorizontaly:
        return (ref.top + ref.height / 2) - box.height / 2;
    case WidgetsAlign::toBottom:
        return (ref.top + ref.height) - box.height;
    }
    // Reached only for a value outside the listed enumerators, which keeps the box's own top.
    return box.top;
}

} // namespace

int alignSelectedLayers(FormRecord& form, WidgetsAlign align)
{
    std::vector<WidgetLayerPtr> selected;
    for (const auto& layer : form.layers()) {
        if (layer->selected() && layer->child())
            selected.push_back(layer);
    }
    if (selected.empty())
        return 0;
    const auto reference = boxOf(*selected.front()->child());
    // If the first selected layer has no box, nothing is aligned, even when later ones have boxes.
    if (!reference)
        return 0;
    int aligned = 0;
    for (const auto& layer : selected) {
        const auto box = boxOf(*layer->child());
        if (!box)
            continue;
        const double value = alignedValue(align, *reference, *box);
        auto& properties = layer->child()->properties();
        if (isHorizontal(align)) {
            properties.set(QStringLiteral("widgetLeft"), value);
            // Both the record property and the layer place are written, so the two agree.
            layer->setLeft(value);
        } else {
            properties.set(QStringLiteral("widgetTop"), value);
            layer->setTop(value);
        }
        ++aligned;
    }
    return aligned;
}
