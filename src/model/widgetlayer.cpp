/*
 * Holds a placed widget's geometry and keeps it finite at every step: the constructor turns NaN or
 * infinite arguments into 0.0, and each setter refuses them, keeps the old value and returns
 * false. The child record is shared by pointer, so copyLayer without a child gives two layers on
 * one record. There are three outputs: a JSON tree, the same JSON streamed, and a text form for
 * logs.
 */
#include "widgetlayer.h"

#include <cmath>

namespace {
double finiteOrZero(double d)
{
    return std::isfinite(d) ? d : 0.0;
}

bool setFinite(double& field, double value)
{
    if (!std::isfinite(value))
        return false;
    field = value;
    return true;
}
} // namespace

// m_rememberedTop copies m_top after it has been cleaned, so a NaN top is remembered as 0.0. The
// member order sets m_top first.
WidgetLayer::WidgetLayer(int id, double height, double width, WidgetRecordPtr child, double top, double left)
    : m_id(id), m_height(finiteOrZero(height)), m_width(finiteOrZero(width)), m_top(finiteOrZero(top)),
      m_left(finiteOrZero(left)), m_rememberedTop(m_top), m_child(std::move(child))
{
}

bool WidgetLayer::setHeight(double height)
{
    return setFinite(m_height, height);
}

bool WidgetLayer::setWidth(double width)
{
    return setFinite(m_width, width);
}

bool WidgetLayer::setTop(double top)
{
    return setFinite(m_top, top);
}

bool WidgetLayer::setLeft(double left)
{
    return setFinite(m_left, left);
}

void WidgetLayer::setRememberedTop(std::optional<double> top)
{
    // An empty optional clears the remembered top; a value that is present but not finite changes
    // nothing.
    if (top && !std::isfinite(*top))
        return;
    m_rememberedTop = top;
}

WidgetLayerPtr WidgetLayer::copyLayer(int id, WidgetRecordPtr child) const
{
    return std::make_shared<WidgetLayer>(id, m_height, m_width, child ? std::move(child) : m_child, m_top,
                                         m_left);
}

Json WidgetLayer::toJson() const
{
    Json json = Json::object();
    json["resizebleLayer"] = m_id;
    json["width"] = m_width;
    json["height"] = m_height;
    json["child"] = m_child ? m_child->toJson() : Json(nullptr);
    return json;
}

void WidgetLayer::writeJson(JsonWriter& writer) const
{
    writer.beginObject();
    writer.literalKey("resizebleLayer");
    writer.integer(m_id);
    writer.literalKey("width");
    writer.real(m_width);
    writer.literalKey("height");
    writer.real(m_height);
    writer.literalKey("child");
    if (m_child)
        m_child->writeJson(writer);
    else
        writer.null();
    writer.endObject();
}

QString WidgetLayer::textForm() const
{
    return QStringLiteral("{\"resizebleLayer\": %1,\"width:\" %2,\"height:\" %3,\"child:\" [%4]}")
        .arg(QString::number(m_id), doubleText(m_width), doubleText(m_height),
             m_child ? m_child->textForm() : QStringLiteral("null"));
}
