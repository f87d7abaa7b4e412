#pragma once

#include "widgetview.h"

#include <QDateTime>

// A label: widgetText alone, or followed by its value, the date or the time
// that the view took when it was first shown.
class LabelView : public WidgetView {
    Q_OBJECT
public:
    LabelView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    // The text as drawn (both parts joined when there is a second one).
    QString shownText() const;
    // What a paint lays out: the shown text, cut where it is far longer than
    // the box could show (ViewValues::charactersSeenAtMost).
    QString drawnText() const;
    // Date and time as the label shows them (no leading zeros).
    static QString dateText(const QDate& date);
    static QString timeText(const QTime& time);

protected:
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QString text;
        QString second; // empty: widgetText alone
        QFont font;
        QColor color;
        QColor background;
        Qt::Alignment alignment;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    QDateTime m_shownAt;
    Look m_look;
};
