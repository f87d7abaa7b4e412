/*
 * A flat table model over journal rows with four columns: timestamp, full channel name, value and
 * event. Every cell and header shares one background, text colour and font, all centred; setStyle
 * changes them and tells attached views. fillJournalSampleRows supplies six fixed sample rows.
 */
#include "journalgridsource.h"

#include "model/propertyvalue.h"

JournalGridSource::JournalGridSource(QObject* parent) : QAbstractTableModel(parent) {}

QList<JournalGridRow> JournalGridSource::fillJournalSampleRows()
{
    // Sample timestamps all fall at midnight, so the time part shows zeros.
    const auto day = [](int d) { return QDateTime(QDate(2023, 5, d), QTime(0, 0)); };
    const QString one = QStringLiteral("connection1_channel 1");
    const QString three = QStringLiteral("connection1_channel 3");
    const QString many = QStringLiteral("connection1_channel 22");
    const QString timeout = QStringLiteral("timeout"), delta = QStringLiteral("delta");
    return {{day(1), one, 11.22, timeout},  {day(10), three, 123.44, timeout},
            {day(20), many, 22.33, delta},  {day(25), many, 22.33, timeout},
            {day(25), many, 222.33, delta}, {day(25), many, 221.33, timeout}};
}

QString JournalGridSource::dateText(const QDateTime& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString JournalGridSource::cellText(int row, int column) const
{
    // Rows outside the list give empty text, as do columns past the fourth.
    if (row < 0 || row >= m_rows.size())
        return {};
    const JournalGridRow& r = m_rows[row];
    switch (column) {
    case 0:
        return dateText(r.date);
    case 1:
        return r.fullName;
    case 2: {
        // Shortest form: a whole value shows without ".0".
        const QString text = doubleText(r.value);
        // Example: 22.0 gives "22.0" and shows "22"; 11.22 stays "11.22".
        return text.endsWith(QLatin1String(".0")) ? text.chopped(2) : text;
    }
    case 3:
        return r.event;
    }
    return {};
}

void JournalGridSource::setStyle(const QColor& background, const QColor& textColor, const QFont& font)
{
    // Setting the same style again sends no signals, so views do not repaint.
    if (background == m_background && textColor == m_text && font == m_font)
        return;
    m_background = background;
    m_text = textColor;
    m_font = font;
    // Without rows there is no valid range to report, so only the headers are signalled.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int JournalGridSource::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children: the table is flat.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int JournalGridSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columnKeys.size());
}

QVariant JournalGridSource::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cellText(index.row(), index.column());
    case Qt::BackgroundRole:
        return m_background;
    case Qt::ForegroundRole:
        return m_text;
    case Qt::FontRole:
        return m_font;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    }
    return {};
}

QVariant JournalGridSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections past headerTexts give nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= headerTexts.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return headerTexts[section];
    case Qt::FontRole:
        return m_font;
    case Qt::ForegroundRole:
        return m_text;
    case Qt::BackgroundRole:
        return m_background;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    }
    return {};
}
