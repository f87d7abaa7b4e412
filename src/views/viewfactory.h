#pragma once

#include "widgetview.h"

#include <functional>
#include <map>

// Makes the view of a record by its kind. Kinds without a maker get a
// placeholder that shows the widget's name inside its frame.
class ViewFactory {
public:
    using Maker = std::function<WidgetView*(const WidgetRecordPtr&, const ViewContextPtr&, QWidget*)>;

    // Every view the program has; each new view kind adds its line in the
    // table of viewfactory.cpp.
    static const ViewFactory& standard();

    void add(WidgetType kind, Maker maker) { m_makers[kind] = std::move(maker); }
    bool has(WidgetType kind) const { return m_makers.count(kind) > 0; }
    // Never null for a non-null record.
    WidgetView* create(const WidgetRecordPtr& record, const ViewContextPtr& context,
                       QWidget* parent = nullptr) const;

private:
    std::map<WidgetType, Maker> m_makers;
};

// ViewFactory::standard().create(...)
WidgetView* createView(const WidgetRecordPtr& record, const ViewContextPtr& context,
                       QWidget* parent = nullptr);
