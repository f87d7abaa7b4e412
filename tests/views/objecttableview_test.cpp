/*
 * Exercises ObjectTableView against a fresh ObjectTableWidget record and a ViewProbe, which
 * supplies the context callbacks and collects log lines. Each test builds its record and view,
 * acts through editProperty, editObjectTableCell, synthetic taps or the cell dialog, and then
 * checks the record's properties, the grid's look, rendered pixels or the log. arrayTexts flattens
 * the two per-cell arrays, the aliases and the pop-up targets, into strings indexed [column][row],
 * so expected values can be written as literal lists. The second anonymous block checks that
 * corner and header texts wrap between words and are cut with an ellipsis when they do not fit.
 */
#include "viewtestsupport.h"

#include "views/cellclicksettingsdialog.h"
#include "views/embeddedform.h"
#include "views/objecttablearrays.h"
#include "views/objecttableview.h"

#include "model/chartwidgets.h"
#include "model/containerwidgets.h"
#include "model/widgetrecords.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// Property keys of the two per-cell arrays, each a list of columns that each hold a list of rows.
const QString aliases = "widgetCellAliasesArray";
const QString targets = "widgetCellTargetPopUpsArray";

// Each test and each case calls this, so no edit carries over from one record to the next.
std::shared_ptr<ObjectTableWidget> table()
{
    return std::make_shared<ObjectTableWidget>(4);
}

// The array as rows of texts, "null" for none: [column][row].
QList<QStringList> arrayTexts(const PropertyMap& map, const QString& key)
{
    QList<QStringList> out;
    const PropertyValue v = map.value(key);
    const SharedList* list = v.get<SharedList>();
    // A missing or empty outer list yields an empty result, so the size assertions fail instead of
    // dereferencing null.
    if (!list || !*list)
        return out;
    for (const PropertyValue& column : **list) {
        QStringList cells;
        // A column that is not a list still adds an empty entry, so the column count stays visible
        // to the assertions.
        if (auto* inner = column.get<SharedList>(); inner && *inner)
            for (const PropertyValue& cell : **inner)
                cells << (cell.isNull() ? QString("null") : textForm(cell));
        out << cells;
    }
    return out;
}

// Building the view is enough to fill a new record: 10 column titles with two blanks before the
// number, 10 row titles, and both arrays at 10 x 10, with empty alias texts and null targets.
TEST(ObjectTableView, ANewTableFillsTitlesPlaceholdersAndBothArrays)
{
    ViewProbe probe;
    auto record = table();
    ObjectTableView view(record, probe.context);
    EXPECT_EQ(record->columnTitles().first(), "Column  1");
    EXPECT_EQ(record->columnTitles().last(), "Column  10");
    EXPECT_EQ(record->rowTitles().first(), "Line 1");
    EXPECT_EQ(record->rowTitles().size(), 10);
    // placeholderText takes the column first and the row second: (9, 12) gives "R12 : C9".
    EXPECT_EQ(ObjectTableArrays::placeholderText(0, 1), "R1 : C0");
    EXPECT_EQ(ObjectTableArrays::placeholderText(9, 12), "R12 : C9");
    const auto a = arrayTexts(record->properties(), aliases);
    const auto t = arrayTexts(record->properties(), targets);
    ASSERT_EQ(a.size(), 10);
    ASSERT_EQ(t.size(), 10);
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(a[c], QStringList(10, QString()));
        EXPECT_EQ(t[c], QStringList(10, "null"));
    }
    EXPECT_EQ(view.title()->text(), "Object Table Name");
    EXPECT_EQ(view.grid()->look().cornerText, "Legend");
    // A null customCell means content cells draw the default "Cell" text instead of a form.
    EXPECT_TRUE(view.grid()->look().customCell.isNull()) << "default cells read Cell";
    // The log has to open with the Start and Finish entries and close with the building line.
    EXPECT_EQ(probe.log.mid(0, 2), (QStringList{"Start-->", "Finish-->"}));
    EXPECT_TRUE(probe.log.last().endsWith("--> is bulding"));
}

TEST(ObjectTableView, DrawsCornerHeadersAndCellsInTheirColoursAtTheirSizes)
{
    ViewProbe probe;
    auto record = table();
    ObjectTableView view(record, probe.context);
    const QImage image = renderOn(view, {500, 400}, Qt::black);
    const QPoint grid = view.grid()->pos();
    // Reads a pixel at a point relative to the grid's top left corner, not the view's.
    const auto at = [&](int x, int y) { return QColor::fromRgba(image.pixel(grid + QPoint(x, y))); };
    const QColor indigo(0x3F, 0x51, 0xB5), blueGrey(0x60, 0x7D, 0x8B), teal(0x00, 0x96, 0x88),
        grey(0x9E, 0x9E, 0x9E), white(Qt::white);
    // Header column 200 wide, header row 50 high, cells 250 x 150.
    EXPECT_EQ(at(190, 45), indigo);
    EXPECT_EQ(at(205, 45), blueGrey);
    EXPECT_EQ(at(190, 60), teal);
    EXPECT_EQ(at(205, 60), grey);
    EXPECT_EQ(at(205, 198), grey);
    // The first content row spans 50 to 200 (50 + 150), so y 198 is still cell fill and y 200 is
    // the grid line.
    EXPECT_EQ(at(205, 200), white) << "the second row starts at 200";
    EXPECT_EQ(at(205, 205), grey);
    EXPECT_EQ(at(0, 100), white) << "side line";
    EXPECT_EQ(at(100, 0), white) << "top line";
    // The first content cell ends at 200 + 250 = 450, so the pixels on both sides of that boundary
    // belong to grid lines.
    EXPECT_EQ(at(449, 100), white) << "right line of the first cell";
    EXPECT_EQ(at(450, 100), white) << "left line of the second cell";
    // "Cell" in white in the first content cell, texts in the headers.
    const QImage cell = image.copy(QRect(grid + QPoint(210, 60), QSize(230, 130)));
    // The rectangle is inset from the cell edges so that grid lines are not counted; only the
    // white "Cell" text can pass the threshold.
    EXPECT_GT(countPixels(cell, [](QRgb c) { return c == 0xFFFFFFFF; }), 30);
    const QImage corner = image.copy(QRect(grid + QPoint(2, 2), QSize(190, 45)));
    EXPECT_GT(countPixels(corner, [](QRgb c) { return c == 0xFFFFFFFF; }), 10);
}

TEST(ObjectTableView, CountChangesKeepTheCellsStillInRange)
{
    // One count edit applied to a 10 x 10 table holding "tank" and target 7 at column 1, row 2.
    struct Case {
        const char* key;
        int value;
        int columns, rows;
        bool kept; // the alias at [1][2] survives
    } cases[] = {
        {"widgetColumnsCount", 12, 12, 10, true}, {"widgetRowsCount", 3, 10, 3, true},
        {"widgetRowsCount", 2, 10, 2, false},     {"widgetColumnsCount", 1, 1, 10, false},
        {"widgetColumnsCount", 10, 10, 10, true}, // the count it has: nothing rebuilt
    };
    // Rows 3 keeps row index 2 and rows 2 drops it; columns 1 drops column index 1; setting the
    // count it already has must leave everything as it was.
    for (const Case& c : cases) {
        ViewProbe probe;
        auto record = table();
        ObjectTableView view(record, probe.context);
        ObjectTableArrays::setCellEntry(record->properties(), aliases, 1, 2, QString("tank"), 10, 10);
        ObjectTableArrays::setCellEntry(record->properties(), targets, 1, 2, 7, 10, 10);
        // The entries above were written before this edit, so this checks whether the resize keeps
        // the cells that are still in range.
        editProperty(view, c.key, c.value);
        const auto a = arrayTexts(record->properties(), aliases);
        const auto t = arrayTexts(record->properties(), targets);
        ASSERT_EQ(a.size(), c.columns) << c.key << c.value;
        EXPECT_EQ(t.size(), c.columns);
        for (int col = 0; col < c.columns; ++col) {
            EXPECT_EQ(a[col].size(), c.rows);
            EXPECT_EQ(t[col].size(), c.rows);
        }
        if (c.kept) {
            EXPECT_EQ(a[1][2], "tank") << c.key << c.value;
            EXPECT_EQ(t[1][2], "7");
        }
        EXPECT_EQ(record->columnTitles().size(), c.columns);
        EXPECT_EQ(record->rowTitles().size(), c.rows);
        EXPECT_EQ(view.grid()->columns(), c.columns);
        // Each edit logs exactly one property-change entry, including the edit that leaves the
        // count unchanged.
        EXPECT_EQ(probe.log.filter("state.propertyName-->").size(), 1);
    }
}

TEST(ObjectTableView, PrefixesRelabelWithoutTouchingTheArrays)
{
    ViewProbe probe;
    auto record = table();
    ObjectTableView view(record, probe.context);
    ObjectTableArrays::setCellEntry(record->properties(), aliases, 0, 0, QString("kept"), 10, 10);
    // The keys look crossed: the sticky row prefix labels the column titles and the sticky column
    // prefix labels the row titles.
    editProperty(view, "widgetStickyRowPrefix", QString("Col"));
    editProperty(view, "widgetStickyColumnPrefix", QString("Row"));
    editProperty(view, "widgetCornerText", QString("Units"));
    // Column titles keep two blanks before the number and row titles one, whatever the prefix.
    EXPECT_EQ(view.grid()->look().columnTitles.value(1), "Col  2");
    EXPECT_EQ(view.grid()->look().rowTitles.value(0), "Row 1");
    EXPECT_EQ(view.grid()->look().cornerText, "Units");
    // Relabelling leaves the cell arrays as they were.
    EXPECT_EQ(arrayTexts(record->properties(), aliases)[0][0], "kept");
}

TEST(ObjectTableView, HandEditedArraysArePaddedAndTapsStayInside)
{
    ViewProbe probe;
    auto record = table();
    PropertyMap& map = record->properties();
    // Everything below is written before the view exists, so the view has to repair it while it is
    // built.
    map.set("widgetColumnsCount", 3);
    map.set("widgetRowsCount", 2);
    // One short column holding a number, then a text where a list belongs.
    map.set(aliases, makeList({PropertyValue(makeList({PropertyValue("a"), PropertyValue(5)})),
                               PropertyValue("oops")}));
    // A bare number where the target array belongs.
    map.set(targets, PropertyValue(7));
    map.set("widgetCustomCell", "NoSuchForm-cell");
    ObjectTableView view(record, probe.context);
    // The short first column keeps "a", the number 5 becomes an empty alias, the text "oops"
    // becomes an empty column, and a third empty column is added to reach 3 x 2.
    EXPECT_EQ(arrayTexts(map, aliases), (QList<QStringList>{{"a", ""}, {"", ""}, {"", ""}}));
    // The malformed target value is replaced by a full 3 x 2 grid of nulls.
    EXPECT_EQ(arrayTexts(map, targets), (QList<QStringList>(3, {"null", "null"})));
    EXPECT_TRUE(view.grid()->look().customCell.isNull()) << "a form nobody has draws Cell";
    // Column 3 and row 2 are one past the 3 x 2 table and -1 is below it, so none of these calls
    // opens a dialog.
    view.editObjectTableCell(3, 0);
    view.editObjectTableCell(0, 2);
    view.editObjectTableCell(-1, 0);
    EXPECT_EQ(view.cellDialog(), nullptr);
}

// One pass through the dialog: the alias typed, the chooser entry picked, and the alias and target
// texts then expected in the arrays.
struct CellDialogCase {
    QString typed;
    QString choice;
    QString alias, target;
};

TEST(ObjectTableView, TheCellDialogOffersThePopUpsOfTheFormBeingEditedAndStoresItsAnswers)
{
    // The form being edited holds pop-up containers with ids 1 and 7 and a label with id 2 between
    // them.
    auto edited = std::make_shared<FormRecord>("Main");
    edited->addWatermarkIfEmpty();
    int id = 0;
    for (WidgetType kind :
         {WidgetType::popUpContainerWidget, WidgetType::labelWidget, WidgetType::popUpContainerWidget}) {
        ++id;
        // The third widget takes id 7 instead of 3, so the chooser has to show widget ids and not
        // positions.
        auto rec = createWidgetRecord(kind, id == 3 ? 7 : id);
        edited->widgets().emplace_back(std::make_shared<WidgetLayer>(id == 3 ? 7 : id, 50, 50, rec));
    }
    const CellDialogCase cases[] = {
        {"tank", "PopUp Id: 7", "tank", "7"},
        {"", "none", "", "null"},
        {"pump", "PopUp Id: 1", "pump", "1"},
    };
    for (const auto& c : cases) {
        ViewProbe probe;
        // The dialog asks this callback for the form whose pop-ups it lists.
        probe.context->currentForm = [edited] { return edited; };
        auto record = table();
        ObjectTableView view(record, probe.context);
        view.show();
        view.editObjectTableCell(2, 3);
        CellClickSettingsDialog* dialog = view.cellDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Cell onClick settings");
        EXPECT_EQ(dialog->aliasField()->placeholderText(), "enter cell alias");
        PopUpTargetChooser* chooser = dialog->chooser();
        QStringList entries;
        for (int i = 0; i < chooser->count(); ++i)
            entries << chooser->itemText(i);
        // Only pop-up containers are offered, in the form's order, with "none" last; the label is
        // left out.
        EXPECT_EQ(entries, (QStringList{"PopUp Id: 1", "PopUp Id: 7", "none"}));
        // A new cell with a null target starts at "none".
        EXPECT_EQ(chooser->currentText(), "none");
        dialog->aliasField()->setText(c.typed);
        emit chooser->activated(chooser->findText(c.choice));
        EXPECT_EQ(chooser->currentText(), c.choice);
        // Rejecting the dialog still stores what was entered, just as accepting does.
        dialog->reject(); // a click away keeps the answers too
        const PropertyMap& map = record->properties();
        EXPECT_EQ(arrayTexts(map, aliases)[2][3], c.alias);
        EXPECT_EQ(arrayTexts(map, targets)[2][3], c.target);
        // Exactly one cell log line is written, giving the column, the row, the alias and the
        // target.
        EXPECT_EQ(probe.log.filter("cell-->"), QStringList{"cell-->column:2,row:3 alias-->" + c.alias +
                                                           " Target PopUp container--> " + c.target});
    }
    ViewProbe probe;
    // No currentForm callback is set here, so there are no pop-ups to list.
    ObjectTableView alone(table(), probe.context);
    alone.show();
    alone.editObjectTableCell(0, 0);
    ASSERT_NE(alone.cellDialog(), nullptr);
    EXPECT_EQ(alone.cellDialog()->chooser()->count(), 1) << "no pop-ups: only none";
    alone.cellDialog()->accept();
}

TEST(ObjectTableView, ATapOnAContentCellOpensTheDialogAHeaderTapDoesNot)
{
    ViewProbe probe;
    ObjectTableView view(table(), probe.context);
    view.resize(500, 400);
    view.show();
    // Sends a left press and release to the grid's viewport and reports whether the press was
    // accepted.
    const auto tap = [&](QPoint at) {
        QWidget* vp = view.grid()->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QApplication::sendEvent(vp, &release);
        return press.isAccepted();
    };
    // Headers, the corner and the rim leave the press to the canvas frame.
    EXPECT_FALSE(tap({100, 20}));
    EXPECT_FALSE(tap({250, 20}));
    EXPECT_FALSE(tap({100, 100}));
    EXPECT_EQ(view.cellDialog(), nullptr);
    view.grid()->verticalScrollBar()->setValue(150);
    // After scrolling by one row height of 150, viewport y 60 lands at content y 210, which is row
    // 1 (200 to 350); x 260 lies in column 0 (200 to 450).
    EXPECT_TRUE(tap({260, 60})); // column 0, row 1 under the scrolled content
    ASSERT_NE(view.cellDialog(), nullptr);
    view.cellDialog()->aliasField()->setText("second row");
    view.cellDialog()->accept();
    EXPECT_EQ(arrayTexts(view.record()->properties(), aliases)[0][1], "second row");
}

TEST(ObjectTableView, ACustomCellDrawsItsFormUnderTheCoverOrThePlaceholder)
{
    ViewProbe probe;
    // Every name resolves to a form, and every form view is a 600 x 600 red widget, so the drawn
    // cell is easy to recognise.
    probe.context->findForm = [](const QString& name) { return std::make_shared<FormRecord>(name); };
    probe.context->makeFormView = [](const FormRecordPtr&, const QString&, const QStringList&, bool,
                                     QWidget* parent) {
        auto* w = new QWidget(parent);
        w->setAutoFillBackground(true);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Qt::red);
        w->setPalette(pal);
        w->resize(600, 600);
        return w;
    };
    // "Main" is the form chain being edited, so a cell using "Main" would nest the table inside
    // itself.
    probe.context->formChain = {"Main"};
    auto record = table();
    record->properties().set("widgetCustomCell", "Tank-cell");
    ObjectTableView view(record, probe.context);
    const QImage image = renderOn(view, {500, 400}, Qt::black);
    // (300, 120) lies inside the first content cell.
    const QColor body = QColor::fromRgba(image.pixel(view.grid()->pos() + QPoint(300, 120)));
    // Red under a translucent black cover.
    EXPECT_GT(body.red(), 200);
    EXPECT_LT(body.red(), 255);
    EXPECT_LT(body.green(), 10);
    // Switching to the form in the chain makes the cell draw the nesting placeholder instead of
    // the red form.
    editProperty(view, "widgetCustomCell", QString("Main"));
    EXPECT_FALSE(view.grid()->look().customCell.isNull());
    const QImage nested = renderOn(view, {500, 400}, Qt::black);
    const QColor placeholder = QColor::fromRgba(nested.pixel(view.grid()->pos() + QPoint(300, 120)));
    EXPECT_LT(placeholder.red(), 100) << "a table inside its own cell form draws the placeholder";
}

TEST(ObjectTableView, PaintsOnlyTheCellsInSight)
{
    ViewProbe probe;
    auto record = table();
    // 100 x 100 cells are set before the view is built, so the arrays are created at full size.
    record->properties().set("widgetColumnsCount", 100);
    record->properties().set("widgetRowsCount", 100);
    ObjectTableView view(record, probe.context);
    renderOn(view, {500, 300}, Qt::black);
    // 2 columns x 2 rows in sight, with their headers and the corner.
    EXPECT_LE(view.grid()->paintedCells(), 10);
    // Cells are painted and not made into child widgets, so the child count stays small.
    EXPECT_LT(view.findChildren<QWidget*>().size(), 10);
    EXPECT_EQ(arrayTexts(record->properties(), aliases).size(), 100);
}

} // namespace

namespace {

// Whether the lines show the text's words in order, broken only between
// words; a cut line ends in an ellipsis after the start of a word.
bool wholeWordsInOrder(const QStringList& lines, const QString& text)
{
    // Each shown word must match the next source word; a line ending in an ellipsis must end with
    // the start of the next word.
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    qsizetype next = 0;
    for (const QString& line : lines) {
        QStringList shown = line.split(' ', Qt::SkipEmptyParts);
        QString cut;
        if (line.endsWith(QChar(0x2026))) {
            cut = shown.takeLast();
            // chop removes the ellipsis, leaving the shown start of the word; a bare ellipsis
            // leaves nothing and is not checked.
            cut.chop(1);
        }
        for (const QString& w : shown)
            if (next >= words.size() || words[next++] != w)
                return false;
        // The rest of the source words need not appear, because a cut drops them.
        if (!cut.isEmpty() && (next >= words.size() || !words[next++].startsWith(cut)))
            return false;
    }
    return true;
}

TEST(ObjectTableView, HeaderAndCornerTextsBreakBetweenWordsAndCutWhatDoesNotFit)
{
    struct Case {
        QString text;
        double columnWidth, rowHeight;
        int lines;
        bool cut;
    };
    // Corner text at the sticky column width and sticky row height. A 20-high row fits only one
    // line, so the text is cut; the long word cannot fit in 100 and is cut too.
    const Case cases[] = {
        {"Corner text that is rather long", 200, 50, 2, false},
        {"Corner text that is rather long", 100, 50, 2, true},
        {"Corner text that is rather long", 100, 100, 3, false},
        {"Corner text that is rather long", 100, 20, 1, true},
        {"Supercalifragilisticexpialidocious tank", 100, 50, 2, true},
        {"Legend", 200, 50, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.columnWidth) + "x" +
                     std::to_string(c.rowHeight));
        ViewProbe probe;
        auto record = table();
        record->properties().set("widgetCornerText", c.text);
        record->properties().set("widgetStickyColumnWidth", c.columnWidth);
        record->properties().set("widgetStickyRowHeight", c.rowHeight);
        ObjectTableView view(record, probe.context);
        const QStringList lines = view.grid()->cornerLines();
        EXPECT_EQ(lines.size(), c.lines) << lines.join('|').toStdString();
        EXPECT_TRUE(wholeWordsInOrder(lines, c.text)) << lines.join('|').toStdString();
        EXPECT_EQ(lines.join(' ').contains(QChar(0x2026)), c.cut) << lines.join('|').toStdString();
        const QFontMetricsF fm(view.grid()->look().font);
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), c.columnWidth - 4) << line.toStdString();
        // All lines have to fit the row height less 2.2, but one line is always allowed, even in a
        // row lower than the line spacing.
        EXPECT_LE(lines.size() * fm.lineSpacing(), std::max(c.rowHeight - 2.2, fm.lineSpacing()));
    }
    // A column header narrower than its title.
    ViewProbe probe;
    auto record = table();
    record->properties().set("widgetStickyRowPrefix", QString("Temperature of the tank"));
    // A content column narrower than its title makes the column header wrap.
    record->properties().set("widgetContentRowWidth", 90.0);
    ObjectTableView view(record, probe.context);
    const QStringList header = view.grid()->columnHeaderLines(0);
    EXPECT_TRUE(wholeWordsInOrder(header, "Temperature of the tank 1")) << header.join('|').toStdString();
    // The two blanks before the number stay as they are.
    record->properties().set("widgetStickyRowPrefix", QString("Tank"));
    editProperty(view, "widgetStickyRowPrefix", QString("Tank"));
    // The two blanks before the number are not collapsed, even though wrapping splits on blanks.
    EXPECT_EQ(view.grid()->columnHeaderLines(0), QStringList{"Tank  1"});
}

} // namespace
