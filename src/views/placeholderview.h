#pragma once

#include "widgetview.h"

// A widget kind that has no view of its own yet: its name, inside the frame
// that the canvas draws.
class PlaceholderView : public WidgetView {
    Q_OBJECT
public:
    PlaceholderView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
};
