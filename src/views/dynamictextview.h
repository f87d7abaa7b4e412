#pragma once

#include "widgetview.h"

// One entry of widgetDynamicTextList, chosen by widgetValue counted from 1.
class DynamicTextView : public WidgetView {
    Q_OBJECT
public:
    DynamicTextView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    // The entry shown; empty when the value chooses none.
    QString shownText() const { return m_look.text; }
    // The 0-based entry for a value, or none (0, out of range, not finite).
    static std::optional<qsizetype> entryIndex(double value, qsizetype count);

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QString text;
        QFont font;
        QColor color;
        QColor background;
        Qt::Alignment alignment;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    Look m_look;
};
