/*
 * Builds the object table's view: a title label over an ObjectTableGrid whose look is rebuilt from
 * the record's property map on each refresh. The constructor connects the grid's cellTapped signal
 * to editObjectTableCell, then runs start, refresh and listen in that order, so counts and titles
 * exist before the first look is built. m_state holds the column and row counts the two per-cell
 * arrays (aliases and target pop-up ids) were last fitted to, and ownPropertyChanged compares new
 * counts against it before remaking titles and refitting. A tap opens a CellClickSettingsDialog
 * over the cell, and its finished signal writes the answers back into both arrays.
 */
#include "objecttableview.h"

#include "cellclicksettingsdialog.h"
#include "embeddedform.h"
#include "objecttablearrays.h"
#include "viewvalues.h"

#include "model/chartwidgets.h"
#include "model/consolelog.h"
#include "uikit/scenepopups.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace ViewValues;
namespace Arrays = ObjectTableArrays;

namespace {
// Per-cell arrays: an alias entry holds text, a target entry holds a pop-up container id as qint64
// or an empty value.
const QString keyAliases = QStringLiteral("widgetCellAliasesArray");
const QString keyTargets = QStringLiteral("widgetCellTargetPopUpsArray");
const QString keyColumns = QStringLiteral("widgetColumnsCount");
const QString keyRows = QStringLiteral("widgetRowsCount");
// The row prefix feeds the column titles (the sticky row has one title per column), and the column
// prefix feeds the row titles.
const QString keyRowPrefix = QStringLiteral("widgetStickyRowPrefix");
const QString keyColumnPrefix = QStringLiteral("widgetStickyColumnPrefix");
const QString keyCustomCell = QStringLiteral("widgetCustomCell");

double cellSide(const PropertyMap& map, const QString& key, double fallback)
{
    return std::clamp(numberOr(map, key, fallback), ObjectTableView::minCellSide,
                      ObjectTableView::maxCellSide);
}

// Formats a time to the millisecond for the log lines.
QString stamp(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Gives the stored id as decimal text, e.g. 42 gives "42", and "null" when the entry is missing or
// holds no qint64.
QString targetText(const PropertyValue* v)
{
    if (v)
        if (auto id = v->get<qint64>())
            return QString::number(*id);
    return QStringLiteral("null");
}

} // namespace

// The title gets no stretch and the grid a stretch of 1, so the grid takes all height under the
// title and the titleGap. start must come before refresh, because refresh copies the table's
// titles, which start fills when they are empty.
ObjectTableView::ObjectTableView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("objectTableTitle"));
    column->addWidget(m_title);
    column->addSpacing(titleGap);
    m_grid = new ObjectTableGrid(this);
    column->addWidget(m_grid, 1);
    connect(m_grid, &ObjectTableGrid::cellTapped, this, &ObjectTableView::editObjectTableCell);
    start();
    refresh();
    listen();
}

// m_customForm is a QPointer, so if the form is already gone this deletes null, which does
// nothing.
ObjectTableView::~ObjectTableView()
{
    delete m_customForm;
}

// Null when the record is not an ObjectTableWidget; every caller checks the result before use.
ObjectTableWidget* ObjectTableView::table() const
{
    return dynamic_cast<ObjectTableWidget*>(record().get());
}

void ObjectTableView::start()
{
    consoleLog(QStringLiteral("Start-->"));
    PropertyMap& map = record()->properties();
    // The counts go into m_state first, since the title makers and the array fit below both read
    // them.
    m_state.columns = Arrays::count(map, keyColumns);
    m_state.rows = Arrays::count(map, keyRows);
    if (ObjectTableWidget* t = table()) {
        // Titles are made only when empty, so titles that come with the record are kept.
        if (t->columnTitles().isEmpty())
            t->columnTitles() = Arrays::makeStickyRowTitles(text(map, keyRowPrefix), m_state.columns);
        if (t->rowTitles().isEmpty())
            t->rowTitles() = Arrays::makeStickyColumnTitles(text(map, keyColumnPrefix), m_state.rows);
        // Arrays read from a file stay as read, short, empty or broken ones
        // too, so that looking at a form changes nothing of the project: a
        // cell reads past their end as empty, and its edit pads them.
        if (t->cellArraysDue()) {
            // The fit runs only while the table reports cellArraysDue, without shrinking, and
            // cellArraysMade is reported right after it.
            fitArrays(false);
            t->cellArraysMade();
        }
    }
    consoleLog(QStringLiteral("Finish-->"));
}

// Sizes both per-cell arrays to m_state's counts; shrink is false on the first build and true
// after a count change.
void ObjectTableView::fitArrays(bool shrink)
{
    PropertyMap& map = record()->properties();
    Arrays::fitCellArray(map, keyAliases, m_state.columns, m_state.rows, true, shrink);
    Arrays::fitCellArray(map, keyTargets, m_state.columns, m_state.rows, false, shrink);
}

// Rebuilds both title lists from the prefixes and current counts, replacing any titles already
// there; does nothing without a table.
void ObjectTableView::remakeTitles()
{
    ObjectTableWidget* t = table();
    if (!t)
        return;
    const PropertyMap& map = properties();
    t->columnTitles() = Arrays::makeStickyRowTitles(text(map, keyRowPrefix), m_state.columns);
    t->rowTitles() = Arrays::makeStickyColumnTitles(text(map, keyColumnPrefix), m_state.rows);
}

void ObjectTableView::ownPropertyChanged(const ViewNotice& notice)
{
    const QString& name = notice.propertyName;
    PropertyMap& map = record()->properties();
    ObjectTableWidget* t = table();
    // A prefix change remakes only the title list it feeds; counts and arrays stay as they are.
    if (name == keyRowPrefix && t) {
        t->columnTitles() = Arrays::makeStickyRowTitles(text(map, keyRowPrefix), m_state.columns);
    } else if (name == keyColumnPrefix && t) {
        t->rowTitles() = Arrays::makeStickyColumnTitles(text(map, keyColumnPrefix), m_state.rows);
    } else if (name == keyColumns || name == keyRows) {
        // Both counts are read again whichever one changed, and nothing happens when they equal
        // m_state, e.g. setting 5 columns when there already are 5.
        const int columns = Arrays::count(map, keyColumns), rows = Arrays::count(map, keyRows);
        if (columns != m_state.columns || rows != m_state.rows) {
            m_state.columns = columns;
            m_state.rows = rows;
            remakeTitles();
            // The cells still in range keep what the user gave them.
            fitArrays(true);
        }
    }
    // Logged for every notice, including names not handled above.
    consoleLog(QStringLiteral("state.propertyName-->") + name);
}

// Builds a fresh ObjectTableLook on every call and hands the whole of it to the grid; the title's
// font is set only when it differs.
void ObjectTableView::refresh()
{
    consoleLog(stamp(context().currentDateTime()) + QStringLiteral("--> is bulding"));
    const PropertyMap& map = properties();
    QFont font;
    // The floor of 1 keeps the pixel size valid: a font size of 0.4 rounds to 0 and is raised to
    // 1.
    font.setPixelSize(qMax(1, qRound(fontSize(map))));
    const QString title = text(map, QStringLiteral("widgetTitle"));
    if (m_title->font() != font)
        m_title->setFont(font);
    showSeenText(*m_title, title, recordBox(map));
    ObjectTableLook look;
    // These fallbacks equal ObjectTableLook's defaults, and all four sizes go through the 1 to
    // 10000 clamp.
    look.cellWidth = cellSide(map, QStringLiteral("widgetContentRowWidth"), 250);
    look.cellHeight = cellSide(map, QStringLiteral("widgetContentRowHeight"), 150);
    look.headerColumnWidth = cellSide(map, QStringLiteral("widgetStickyColumnWidth"), 200);
    look.headerRowHeight = cellSide(map, QStringLiteral("widgetStickyRowHeight"), 50);
    look.ink = color(map, QStringLiteral("widgetFontColor"), Qt::white);
    // The title text takes the same ink colour as the grid's text.
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, look.ink);
    m_title->setPalette(pal);
    look.font = font;
    look.line = color(map, QStringLiteral("widgetGridLineColor"), Qt::white);
    look.content = color(map, QStringLiteral("widgetBackgroundContentColor"));
    look.stickyRow = color(map, QStringLiteral("widgetBackgroundStickyRowColor"));
    look.stickyColumn = color(map, QStringLiteral("widgetBackgroundStickyColumnColor"));
    look.corner = color(map, QStringLiteral("widgetBackgroundStickyCornerColor"));
    look.cornerText = text(map, QStringLiteral("widgetCornerText"));
    // Without a table both title lists stay empty, and the grid, whose counts are the list sizes,
    // shows no columns or rows.
    if (ObjectTableWidget* t = table()) {
        look.columnTitles = t->columnTitles();
        look.rowTitles = t->rowTitles();
    }
    // The picture fills a cell less its two grid lines: a 250 by 150 cell gives 250 by ceil(147.8)
    // = 148, and a 1-pixel-high cell gives ceil(-1.2) = -1, raised to 0.
    const QSize body(qCeil(look.cellWidth),
                     qMax(0, qCeil(look.cellHeight - 2 * ObjectTableGrid::lineHeight)));
    look.customCell = customCellPicture(text(map, keyCustomCell, QStringLiteral("default")), body);
    m_grid->setLook(look);
    // Queued with zero delay, so the line is logged once control returns to the event loop, after
    // setLook.
    QTimer::singleShot(0, this, [this] {
        consoleLog(stamp(context().currentDateTime()) + QStringLiteral("-->Метод build() завершен"));
    });
}

// The form is embedded again only when its name changes; otherwise the cached form is grabbed
// again at the new body size. A null pixmap makes the grid draw "Cell".
QPixmap ObjectTableView::customCellPicture(const QString& formName, const QSize& body)
{
    if (formName != m_customFormName) {
        // After the delete the QPointer reads null, so a switch to "default" leaves no form and
        // the early return below gives a null pixmap.
        delete m_customForm;
        m_customFormName = formName;
        // "default", or a name no form has, draws "Cell".
        if (formName != QLatin1String("default"))
            m_customForm = embedForm(context(), formName, nullptr, true);
    }
    if (!m_customForm)
        return {};
    // A placeholder fills the body; a form keeps its own size, cut to the body.
    if (qobject_cast<NestedFormPlaceholder*>(m_customForm))
        m_customForm->resize(body);
    // Polishing first applies the style to a form that has never been shown, before grab paints
    // it.
    m_customForm->ensurePolished();
    // Only the body rectangle at the form's origin is grabbed, so a form larger than the body is
    // cut at its right and bottom.
    return m_customForm->grab(QRect(QPoint(0, 0), body));
}

// Empty when the context has no currentForm function or it returns no form; layers without a child
// are skipped.
QList<int> ObjectTableView::popUpContainerIds() const
{
    QList<int> ids;
    FormRecordPtr form = context().currentForm ? context().currentForm() : nullptr;
    if (!form)
        return ids;
    for (const auto& layer : form->layers())
        if (layer->child() && layer->child()->kind() == WidgetType::popUpContainerWidget)
            ids << layer->id();
    return ids;
}

// One dialog at a time: m_dialog reads null once the dialog is destroyed. Cells outside the counts
// are ignored, e.g. column 3 when there are 3 columns.
void ObjectTableView::editObjectTableCell(int column, int row)
{
    if (m_dialog || column < 0 || row < 0 || column >= m_state.columns || row >= m_state.rows)
        return;
    const PropertyMap& map = properties();
    CellClickSettings start;
    // An entry past a short array's end is absent and leaves the default; a target counts only
    // when it holds a qint64.
    if (const PropertyValue* alias = Arrays::cellEntry(map, keyAliases, column, row))
        start.alias = alias->text();
    if (const PropertyValue* target = Arrays::cellEntry(map, keyTargets, column, row))
        if (auto id = target->get<qint64>())
            start.target = *id;
    // The dialog is made without a parent and placed as an overlay at the tapped cell's top-left,
    // rounded to whole pixels.
    auto* dialog = new CellClickSettingsDialog(start, popUpContainerIds());
    m_dialog = dialog;
    // finished fires on every close, so the dialog's settings are stored whichever way it ends;
    // column and row are captured by value for that cell.
    connect(dialog, &QDialog::finished, this,
            [this, dialog, column, row] { storeAnswers(column, row, *dialog); });
    // Over the tapped cell; a tap outside closes it, the answers kept.
    ScenePopups::openOverlay(dialog, m_grid->viewport(), m_grid->cellRect(column, row).topLeft().toPoint());
}

// setCellEntry gets both counts so it can pad a short array up to this cell; no target is stored
// as an empty value. The log reads the target back from the array.
void ObjectTableView::storeAnswers(int column, int row, const CellClickSettingsDialog& dialog)
{
    const CellClickSettings& s = dialog.settings();
    PropertyMap& map = record()->properties();
    Arrays::setCellEntry(map, keyAliases, column, row, s.alias, m_state.columns, m_state.rows);
    Arrays::setCellEntry(map, keyTargets, column, row, s.target ? PropertyValue(*s.target) : PropertyValue(),
                         m_state.columns, m_state.rows);
    consoleLog(QStringLiteral("cell-->column:%1,row:%2 alias-->%3 Target PopUp container--> %4")
                   .arg(column)
                   .arg(row)
                   .arg(s.alias, targetText(Arrays::cellEntry(map, keyTargets, column, row))));
}
