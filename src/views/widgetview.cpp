/*
 * Holds the record and context each view draws from and works out the widget's id. It routes each
 * bus notice: an own property change reaches ownPropertyChanged first, then every notice reaches
 * refresh.
 */
#include "widgetview.h"

WidgetView::WidgetView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : QWidget(parent), m_record(std::move(record)), m_context(std::move(context))
{
    // A null context is replaced by a fresh one, so context() never dereferences null.
    if (!m_context)
        m_context = std::make_shared<ViewContext>();
}

int WidgetView::widgetId() const
{
    const PropertyValue* v = m_record->properties().find(QStringLiteral("widgetId"));
    if (v)
        if (auto id = v->get<qint64>())
            return int(*id);
    return m_record->id().value_or(-1);
}

bool WidgetView::isOwnChange(const ViewNotice& n) const
{
    return n.isPropertyChangeOf(m_context->ownFormName(), widgetId());
}

void WidgetView::notice(const ViewNotice& n)
{
    if (isOwnChange(n))
        ownPropertyChanged(n);
    refresh();
}

void WidgetView::listen()
{
    connect(m_context->bus.get(), &ViewBus::noticed, this, &WidgetView::notice);
}
