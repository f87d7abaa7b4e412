#pragma once

#include "widgetrecord.h"

#include <memory>
#include <optional>

class WidgetLayer;
using WidgetLayerPtr = std::shared_ptr<WidgetLayer>;

// One widget placed on a form; list order in the form is paint order. Sizes
// and places are always finite: setters refuse anything else.
class WidgetLayer {
public:
    WidgetLayer(int id, double height, double width, WidgetRecordPtr child, double top = 50.0,
                double left = 100.0);

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    double height() const { return m_height; }
    double width() const { return m_width; }
    double top() const { return m_top; }
    double left() const { return m_left; }
    bool setHeight(double height);
    bool setWidth(double width);
    bool setTop(double top);
    bool setLeft(double left);

    // The top given when the layer was made.
    std::optional<double> rememberedTop() const { return m_rememberedTop; }
    void setRememberedTop(std::optional<double> top);

    const WidgetRecordPtr& child() const { return m_child; }
    void setChild(WidgetRecordPtr child) { m_child = std::move(child); }

    // Same geometry, the given id and child (this one's when none), unselected.
    WidgetLayerPtr copyLayer(int id, WidgetRecordPtr child = nullptr) const;

    // {"resizebleLayer": id, "width", "height", "child"}.
    Json toJson() const;
    void writeJson(JsonWriter& writer) const;
    // For log lines: {"resizebleLayer": 3,"width:" 150.0,"height:" 50.0,"child:" [...]}
    QString textForm() const;

private:
    int m_id;
    bool m_selected = false;
    double m_height;
    double m_width;
    double m_top;
    double m_left;
    std::optional<double> m_rememberedTop;
    WidgetRecordPtr m_child;
};
