#pragma once

#include "formelement.h"
#include "formtype.h"
#include "jsonio.h"
#include "jsonwriter.h"
#include "propertyvalue.h"

#include <memory>
#include <vector>

class FormRecord;
using FormRecordPtr = std::shared_ptr<FormRecord>;

// One screen of the project: name, type, its own property map ("form" keys)
// and the widget list (element 0 the watermark once shown or read, then the
// layers in paint order).
class FormRecord {
public:
    // Type only, the default properties, an empty widget list.
    explicit FormRecord(const QString& name);

    const QString& formName() const { return m_name; }
    // Renames the record and its "formName" property together.
    void setFormName(const QString& name);
    FormType formType() const { return m_type; }
    void setFormType(FormType type) { m_type = type; }

    PropertyMap& properties() { return m_properties; }
    const PropertyMap& properties() const { return m_properties; }

    std::vector<FormElement>& widgets() { return m_widgets; }
    const std::vector<FormElement>& widgets() const { return m_widgets; }
    // The layers in list order (the watermark left out).
    std::vector<WidgetLayerPtr> layers() const;
    WidgetLayerPtr findLayer(int id) const;
    // Element 0 when it is the watermark.
    std::shared_ptr<WatermarkWidget> watermark() const;
    // What the form view does when it first shows a form: an empty list gets
    // its watermark (id 0).
    void addWatermarkIfEmpty();

    // A new form of the given name with all defaults, but this form's
    // "formWidth" and "formHeight".
    FormRecordPtr copyWithName(const QString& name) const;

    // {"formName", "formType", "formProperties", "formWidgets"}.
    Json toJson() const;
    // The same JSON, streamed.
    void writeJson(JsonWriter& writer) const;
    // A little more than the JSON of a form of usual widgets takes.
    qsizetype jsonSizeHint() const { return 4096 + qsizetype(m_widgets.size()) * 1024; }

private:
    Json propertiesJson() const;

    QString m_name;
    FormType m_type = FormType::only;
    PropertyMap m_properties;
    std::vector<FormElement> m_widgets;
};
