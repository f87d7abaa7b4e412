#include "journaltableview.h"

#include "journalfilterbox.h"
#include "journalgridsource.h"
#include "journalheader.h"
#include "periodbuttonrow.h"
#include "pressrim.h"
#include "viewvalues.h"

#include "model/consolelog.h"
#include "uikit/plaintooltip.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

using namespace ViewValues;

namespace {
QFont journalFont(const PropertyMap& map)
{
    QFont font;
    font.setPixelSize(qMax(1, qRound(fontSize(map))));
    return font;
}

} // namespace

JournalTableView::JournalTableView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("journalTitle"));
    column->addWidget(m_title);
    column->addSpacing(titleGap);
    m_source = new JournalGridSource(this);
    m_grid = new QTableView(this);
    m_grid->setHorizontalHeader(new JournalHeader(cellPadding, m_grid));
    m_grid->setObjectName(QStringLiteral("journalGrid"));
    m_grid->setAccessibleName(tr("Journal"));
    m_grid->setModel(m_source);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Narrow columns cut their texts rather than push the last out of view.
    m_grid->horizontalHeader()->setMinimumSectionSize(2 * cellPadding + 8);
    m_grid->setTextElideMode(Qt::ElideRight);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_grid, 1);
    m_grid->viewport()->installEventFilter(this);
    m_grid->horizontalHeader()->viewport()->installEventFilter(this);
    // Rows as high as the font needs, however small.
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    const ViewContextPtr ctx = contextPtr();
    m_buttons = new PeriodButtonRow([ctx] { return ctx->currentDateTime(); }, false, this);
    m_filter = new JournalFilterBox(m_buttons);
    m_buttons->addTrailing(m_filter);
    connect(m_filter, &JournalFilterBox::filterChosen, this, &JournalTableView::chooseFilter);
    column->addWidget(m_buttons);
    // The grid does nothing in the designer (its scroll bars do): a press
    // there is the frame's.
    new PressRim(this, {m_grid->viewport(), m_grid->horizontalHeader()});
    refresh();
    listen();
}

void JournalTableView::chooseFilter(const QString& filter)
{
    m_state.eventFilter = filter.isEmpty() ? QStringLiteral("none") : filter;
    m_filter->showFilter(m_state.eventFilter);
    consoleLog(m_state.eventFilter);
    refresh();
}

void JournalTableView::refresh()
{
    const PropertyMap& map = properties();
    const QFont font = journalFont(map);
    const QColor ink = color(map, QStringLiteral("widgetFontColor"), Qt::white);
    const QColor ground = color(map, QStringLiteral("widgetBackgroundColor"), Qt::black);
    const QString title = text(map, QStringLiteral("widgetTitle"));
    if (m_title->font() != font)
        m_title->setFont(font);
    showSeenText(*m_title, title, recordBox(map));
    m_source->setStyle(ground, ink, font);
    // The style sheet sizes the headers and the cells; their colours come
    // from the model.
    const QString sheet =
        QStringLiteral("QHeaderView::section { background: %1; color: %2; padding: 0 %3px; border: none;"
                       " border-right: 1px solid %4; border-bottom: 1px solid %4; }"
                       "QTableView { background: %1; color: %2; gridline-color: %4; }"
                       "QTableView::item { padding: 0 %3px; }"
                       "QLabel#journalTitle { color: %2; }")
            .arg(ViewValues::styleSheetColor(ground), ViewValues::styleSheetColor(ink))
            .arg(cellPadding)
            .arg(ViewValues::styleSheetColor(QColor::fromRgba(JournalHeader::lineColor)));
    if (sheet != m_styleSheet) {
        m_styleSheet = sheet;
        setStyleSheet(sheet);
    }
    // Rows and headers follow the font, smaller as well as larger.
    if (font != m_font || m_grid->horizontalHeader()->font() != font) {
        m_font = font;
        m_grid->horizontalHeader()->setFont(font);
        m_grid->resizeRowsToContents();
        fitColumns();
    }
}

std::optional<QString> JournalTableView::cutTextAt(const QWidget* area, const QPoint& at) const
{
    // Texts are centred with the padding on both sides; one wider than the
    // room left is drawn cut.
    const QFontMetrics metrics(m_font);
    const auto cut = [&](const QString& text, int width) -> std::optional<QString> {
        if (metrics.horizontalAdvance(text) > width - 2 * cellPadding)
            return text;
        return std::nullopt;
    };
    QHeaderView* header = m_grid->horizontalHeader();
    if (area == header->viewport()) {
        const int section = header->logicalIndexAt(at);
        if (section < 0)
            return std::nullopt;
        return cut(m_source->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString(),
                   header->sectionSize(section));
    }
    const QModelIndex index = m_grid->indexAt(at);
    if (!index.isValid())
        return std::nullopt;
    return cut(m_source->cellText(index.row(), index.column()), m_grid->visualRect(index).width());
}

bool JournalTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    if (event->type() == QEvent::ToolTip &&
        (watched == m_grid->viewport() || watched == m_grid->horizontalHeader()->viewport())) {
        // A cut text shows whole, as the plain text it is.
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto text = cutTextAt(static_cast<QWidget*>(watched), help->pos()))
            QToolTip::showText(help->globalPos(), plainToolTip(*text), static_cast<QWidget*>(watched));
        else
            QToolTip::hideText();
        return true;
    }
    return WidgetView::eventFilter(watched, event);
}

std::vector<int> JournalTableView::columnWidths(const std::vector<int>& wanted, int room)
{
    std::vector<int> out(wanted);
    if (out.empty())
        return out;
    const qint64 all = std::accumulate(wanted.begin(), wanted.end(), qint64(0));
    if (all <= room) {
        out.back() += int(room - all);
        return out;
    }
    // From the narrowest on, each takes what it wants up to an even share
    // of what is left.
    std::vector<std::size_t> order(wanted.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return wanted[a] < wanted[b]; });
    qint64 left = std::max(0, room);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const qint64 share = left / qint64(order.size() - k);
        out[order[k]] = int(std::min<qint64>(wanted[order[k]], share));
        left -= out[order[k]];
    }
    return out;
}

void JournalTableView::fitColumns()
{
    // The last column always stays in view; texts that do not fit are cut
    // with an ellipsis.
    QHeaderView* header = m_grid->horizontalHeader();
    const int n = m_source->columnCount();
    if (n < 2)
        return;
    // QTableView hides the hint that its base makes public.
    const QAbstractItemView* cells = m_grid;
    std::vector<int> want(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c)
        want[size_t(c)] = std::max(cells->sizeHintForColumn(c), header->sectionSizeHint(c));
    const int room = m_grid->viewport()->width();
    const std::vector<int> widths = columnWidths(want, room);
    int used = 0;
    for (int c = 0; c + 1 < n; ++c) {
        header->resizeSection(c, std::max(header->minimumSectionSize(), widths[size_t(c)]));
        used += header->sectionSize(c);
    }
    // Stretching never shrinks the last column below the size it was given.
    header->resizeSection(n - 1, std::max(header->minimumSectionSize(), room - used));
}
