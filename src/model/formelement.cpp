/*
 * Reads and writes a form element that holds either a watermark or a widget layer. The accessors
 * return null for the kind not held, and record() reaches a layer's widget through its child. Both
 * serializations give JSON null when the held pointer is empty.
 */
#include "formelement.h"

std::shared_ptr<WatermarkWidget> FormElement::watermark() const
{
    if (auto w = std::get_if<0>(&m_element))
        return *w;
    return nullptr;
}

WidgetLayerPtr FormElement::layer() const
{
    if (auto l = std::get_if<1>(&m_element))
        return *l;
    return nullptr;
}

WidgetRecordPtr FormElement::record() const
{
    if (auto w = watermark())
        return w;
    if (auto l = layer())
        return l->child();
    return nullptr;
}

void FormElement::writeJson(JsonWriter& writer) const
{
    if (auto w = std::get_if<0>(&m_element); w && *w)
        return (*w)->writeJson(writer);
    if (auto l = std::get_if<1>(&m_element); l && *l)
        return (*l)->writeJson(writer);
    writer.null();
}

Json FormElement::toJson() const
{
    if (auto w = watermark())
        return w->toJson();
    if (auto l = layer())
        return l->toJson();
    return nullptr;
}
