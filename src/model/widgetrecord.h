#pragma once

#include "jsonio.h"
#include "jsonwriter.h"
#include "propertyvalue.h"
#include "widgettype.h"

#include <memory>
#include <optional>

class WidgetRecord;
// Whether a new record gets its class's defaults; a reader that fills the map
// from a file wants none, rather than making them only to drop them.
enum class RecordDefaults { filled, none };
using WidgetRecordPtr = std::shared_ptr<WidgetRecord>;

// One HMI widget of a form: its kind, its id and its property map. Records are
// data; a view holds a pointer to its record and draws from the map.
class WidgetRecord {
public:
    virtual ~WidgetRecord() = default;
    WidgetRecord(const WidgetRecord&) = delete;
    WidgetRecord& operator=(const WidgetRecord&) = delete;

    WidgetType kind() const { return m_kind; }
    virtual bool isStateful() const = 0;
    // Set only on charts ("line", "step", "column").
    virtual std::optional<QString> chartType() const { return std::nullopt; }

    std::optional<int> id() const { return m_id; }
    // The id and the "widgetId" property always change together.
    void setId(int id);
    void clearId();

    PropertyMap& properties() { return m_properties; }
    const PropertyMap& properties() const { return m_properties; }
    PropertyValue property(const QString& key) const { return m_properties.value(key); }

    // A new record of the same class with the given id and only its class's
    // defaults. The watermark has none and returns null.
    virtual WidgetRecordPtr newWithId(int id) const;

    // {"chartType" (charts only), "widgetType", "properties"}.
    virtual Json toJson() const;
    // The same JSON, streamed.
    virtual void writeJson(JsonWriter& writer) const;
    // The record's JSON on one line, for log lines.
    QString textForm() const;

protected:
    // Fills the eight base defaults, unless none are wanted.
    explicit WidgetRecord(std::optional<int> id, RecordDefaults defaults = RecordDefaults::filled);

    // Refused (false) where the base allows one setting only.
    virtual bool setKind(WidgetType kind);
    void setDefaults(std::initializer_list<PropertyMap::Entry> entries);
    void setDefaults(const std::vector<PropertyMap::Entry>& entries);
    void setNameAndSize(const QString& name, double width, double height);
    void removeBindingKeys();

private:
    WidgetType m_kind = WidgetType::customWidget;
    std::optional<int> m_id;
    PropertyMap m_properties;
};

// A record whose view is drawn from the property map alone.
class StatelessWidgetRecord : public WidgetRecord {
public:
    bool isStateful() const override { return false; }

protected:
    using WidgetRecord::WidgetRecord;
};

// A record whose view keeps a state object of its own between rebuilds. Its
// kind is set exactly once, by the class's constructor.
class StatefulWidgetRecord : public WidgetRecord {
public:
    bool isStateful() const override { return true; }
    std::optional<QString> chartType() const override { return m_chartType; }

protected:
    using WidgetRecord::WidgetRecord;
    bool setKind(WidgetType kind) override;
    void setChartType(const QString& type) { m_chartType = type; }

private:
    bool m_kindSet = false;
    std::optional<QString> m_chartType;
};
