#pragma once

#include "widgetview.h"

#include <QFont>

#include <optional>
#include <vector>

class JournalFilterBox;
class JournalGridSource;
class PeriodButtonRow;
class QLabel;
class QTableView;

// The journal's companion state: the filter shown in the box.
struct JournalTableWidgetState {
    QString eventFilter = QStringLiteral("none");
};

// A journal at design time: its title, a grid of six sample rows under the
// four journal headers, and the period buttons with the event filter.
class JournalTableView : public WidgetView {
    Q_OBJECT
public:
    JournalTableView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    QLabel* title() const { return m_title; }
    QTableView* grid() const { return m_grid; }
    JournalGridSource* source() const { return m_source; }
    JournalFilterBox* filterBox() const { return m_filter; }
    PeriodButtonRow* buttonRow() const { return m_buttons; }
    const JournalTableWidgetState& state() const { return m_state; }
    void chooseFilter(const QString& filter);

    static constexpr int titleGap = 8;
    static constexpr int cellPadding = 8;

    // Widths for columns that want these widths, filling the room exactly:
    // each as wide as it wants while all fit, the last taking what is left.
    // Otherwise the room is shared out evenly, and a column that wants less
    // than its share gets what it wants, its spare going to the others.
    static std::vector<int> columnWidths(const std::vector<int>& wanted, int room);

protected:
    void refresh() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitColumns();
    // The whole text of a header or cell at a point of its area when it is
    // drawn cut; none when it fits.
    std::optional<QString> cutTextAt(const QWidget* area, const QPoint& at) const;

    JournalTableWidgetState m_state;
    QLabel* m_title = nullptr;
    QTableView* m_grid = nullptr;
    JournalGridSource* m_source = nullptr;
    PeriodButtonRow* m_buttons = nullptr;
    JournalFilterBox* m_filter = nullptr;
    QString m_styleSheet;
    QFont m_font;
};
