#include "journaltableview.h"

#include "journalfilterbox.h"
#include "journalgridsource.h"
#include "periodbuttonrow.h"
#include "pressrim.h"
#include "viewvalues.h"

#include "model/consolelog.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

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
    m_grid->setObjectName(QStringLiteral("journalGrid"));
    m_grid->setAccessibleName(tr("Journal"));
    m_grid->setModel(m_source);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setTextElideMode(Qt::ElideRight);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_grid, 1);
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
    if (m_title->text() != title) {
        m_title->setText(title);
        m_title->setAccessibleName(title);
    }
    if (m_title->font() != font)
        m_title->setFont(font);
    m_source->setStyle(ground, ink, font);
    // The header's colours come from a style sheet; the cells from the model.
    const QString sheet =
        QStringLiteral("QHeaderView::section { background: %1; color: %2; padding: 0 %3px; border: none;"
                       " border-right: 1px solid %4; border-bottom: 1px solid %4; }"
                       "QTableView { background: %1; color: %2; gridline-color: %4; }"
                       "QTableView::item { padding: 0 %3px; }"
                       "QLabel#journalTitle { color: %2; }")
            .arg(ViewValues::styleSheetColor(ground), ViewValues::styleSheetColor(ink))
            .arg(cellPadding)
            .arg(ViewValues::styleSheetColor(QColor(0x61, 0x61, 0x61)));
    if (sheet != m_styleSheet) {
        m_styleSheet = sheet;
        setStyleSheet(sheet);
        m_grid->horizontalHeader()->setFont(font);
        m_grid->resizeColumnsToContents();
        m_grid->resizeRowsToContents();
    }
}
