#pragma once

#include "viewcontext.h"

#include "model/widgetrecord.h"

#include <QWidget>

// The view of one widget record in one place. It holds a pointer to the
// record, never a copy, and draws from the record's property map: on every
// notice it re-reads the map and repaints only when what it draws changed.
// Derived values are patched only on a property change of its own widget.
class WidgetView : public QWidget {
    Q_OBJECT
public:
    WidgetView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    const WidgetRecordPtr& record() const { return m_record; }
    const PropertyMap& properties() const { return m_record->properties(); }
    // The record's "widgetId"; -1 when it has none.
    int widgetId() const;
    const ViewContext& context() const { return *m_context; }
    ViewContextPtr contextPtr() const { return m_context; }

    // A property change of this view's widget on this view's own form.
    bool isOwnChange(const ViewNotice& notice) const;
    // One designer state, as a notice.
    void notice(const ViewNotice& notice);
    // Re-reads the map now (the canvas calls this after it changed a record).
    void redraw() { refresh(); }
    // A tap that the canvas frame took to select the widget, at a point of
    // this view. A view whose own tap does nothing in the designer but trace
    // leaves the pointer to the frame and traces here.
    virtual void tappedOnCanvas(const QPoint& at) {}

protected:
    // A property change of this view's own widget.
    virtual void ownPropertyChanged(const ViewNotice& notice) {}
    // Re-read the map; the default repaints.
    virtual void refresh() { update(); }
    // Subscribes to the context's bus; views that draw only when their form
    // draws them leave it out.
    void listen();

private:
    WidgetRecordPtr m_record;
    ViewContextPtr m_context;
};
