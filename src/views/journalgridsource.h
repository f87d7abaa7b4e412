#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>

// One sample row of the journal grid.
struct JournalGridRow {
    QDateTime date;
    QString fullName;
    double value = 0;
    QString event;
};

// The row source of the journal's grid: six fixed sample rows in four
// columns (date, name, value, event), drawn in the journal's colours.
class JournalGridSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JournalGridSource(QObject* parent = nullptr);

    static QList<JournalGridRow> fillJournalSampleRows();
    static inline const QStringList columnKeys{"date", "fullName", "value", "event"};
    static inline const QStringList headerTexts{"Date", "Name", "Value", "Event"};
    // 2023-05-01 00:00:00.000
    static QString dateText(const QDateTime& date);
    QString cellText(int row, int column) const;

    // Background and text style; signals every cell when they change.
    void setStyle(const QColor& background, const QColor& textColor, const QFont& font);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<JournalGridRow> m_rows = fillJournalSampleRows();
    QColor m_background;
    QColor m_text;
    QFont m_font;
};
