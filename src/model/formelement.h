#pragma once

#include "watermarkwidget.h"
#include "widgetlayer.h"

#include <variant>

// One element of a form's widget list: the watermark (element 0) or a layer.
class FormElement {
public:
    FormElement(std::shared_ptr<WatermarkWidget> watermark) : m_element(std::move(watermark)) {}
    FormElement(WidgetLayerPtr layer) : m_element(std::move(layer)) {}

    bool isWatermark() const { return m_element.index() == 0; }
    bool isLayer() const { return m_element.index() == 1; }
    // Null when the element is the other kind.
    std::shared_ptr<WatermarkWidget> watermark() const;
    WidgetLayerPtr layer() const;
    // The watermark itself, or the layer's child.
    WidgetRecordPtr record() const;

    Json toJson() const;
    void writeJson(JsonWriter& writer) const;

private:
    std::variant<std::shared_ptr<WatermarkWidget>, WidgetLayerPtr> m_element;
};
