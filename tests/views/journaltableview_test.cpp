/*
 * Checks the journal table view, built from a `JournalTableWidget` record with a `ViewProbe`
 * context. The tests cover its title, headers and six fixed sample rows, and how the grid shares
 * its width once shown. They also cover the colours drawn and the restyling through
 * `editProperty`. Finally they cover the filter box, which records and logs each choice while the
 * model keeps all six rows.
 */
#include "viewtestsupport.h"

#include "views/journalfilterbox.h"
#include "views/journalgridsource.h"
#include "views/journaltableview.h"

#include "model/chartwidgets.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

TEST(JournalTableView, ShowsItsTitleTheFourHeadersAndTheSixSampleRows)
{
    ViewProbe probe;
    JournalTableView view(std::make_shared<JournalTableWidget>(1), probe.context);
    EXPECT_EQ(view.title()->text(), "Journal Name");
    const QAbstractItemModel* model = view.grid()->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, (QStringList{"Date", "Name", "Value", "Event"}));
    const QStringList rows[] = {
        {"2023-05-01 00:00:00.000", "connection1_channel 1", "11.22", "timeout"},
        {"2023-05-10 00:00:00.000", "connection1_channel 3", "123.44", "timeout"},
        {"2023-05-20 00:00:00.000", "connection1_channel 22", "22.33", "delta"},
        {"2023-05-25 00:00:00.000", "connection1_channel 22", "22.33", "timeout"},
        {"2023-05-25 00:00:00.000", "connection1_channel 22", "222.33", "delta"},
        {"2023-05-25 00:00:00.000", "connection1_channel 22", "221.33", "timeout"},
    };
    // The sample rows are fixed and each cell is compared as text, column by column.
    ASSERT_EQ(model->rowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        QStringList shown;
        for (int c = 0; c < 4; ++c)
            shown << model->index(r, c).data().toString();
        EXPECT_EQ(shown, rows[r]) << r;
        // Cells in the first column are expected to be centred.
        EXPECT_EQ(model->index(r, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    EXPECT_TRUE(view.grid()->horizontalHeader()->stretchLastSection());
}

TEST(JournalTableView, TheLastColumnTakesTheWidthTheOthersLeave)
{
    ViewProbe probe;
    auto record = std::make_shared<JournalTableWidget>(1);
    for (QSize size : {QSize(500, 300), QSize(300, 300), QSize(900, 300)})
        for (double font : {14.0, 24.0}) {
            record->properties().set("widgetFontSize", font);
            JournalTableView view(record, probe.context);
            view.resize(size);
            view.show();
            QCoreApplication::processEvents();
            QHeaderView* header = view.grid()->horizontalHeader();
            const int room = view.grid()->viewport()->width();
            const std::string what = std::to_string(size.width()) + " px, font " + std::to_string(int(font));
            // All four columns in view, the last ending at the right edge.
            EXPECT_EQ(header->length(), room) << what;
            EXPECT_EQ(header->sectionViewportPosition(3) + header->sectionSize(3), room) << what;
            // The last column gets at least its size hint, or a quarter of the room when that is
            // smaller.
            EXPECT_GE(header->sectionSize(3), std::min(header->sectionSizeHint(3), room / 4)) << what;
            if (size.width() >= 900) {
                // With room enough every column shows its whole texts.
                for (int c = 0; c < 4; ++c)
                    EXPECT_GE(header->sectionSize(c),
                              static_cast<const QAbstractItemView*>(view.grid())->sizeHintForColumn(c))
                        << what << " " << c;
            }
        }
}

TEST(JournalTableView, DrawsHeadersAndRowsInItsColours)
{
    ViewProbe probe;
    auto record = std::make_shared<JournalTableWidget>(1);
    JournalTableView view(record, probe.context);
    // A blue backdrop is used so that the black the table paints can be told apart from the
    // surroundings.
    const QImage image = renderOn(view, {500, 300}, QColor(0x21, 0x96, 0xF3));
    // The header row and the rows lie on the black background with white text.
    const QRect header = view.grid()->horizontalHeader()->geometry().translated(view.grid()->pos());
    const QImage strip = image.copy(header);
    const int black =
        countPixels(strip, [](QRgb c) { return qRed(c) < 20 && qGreen(c) < 20 && qBlue(c) < 20; });
    const int white =
        countPixels(strip, [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; });
    EXPECT_GT(black, strip.width() * strip.height() / 2);
    EXPECT_GT(white, 20) << "header texts";
    // `visualRect` is in viewport coordinates, so both the grid and viewport offsets are added.
    const QRect firstRow = view.grid()
                               ->visualRect(view.grid()->model()->index(0, 1))
                               .translated(view.grid()->pos() + view.grid()->viewport()->pos());
    const QImage row = image.copy(firstRow);
    EXPECT_GT(countPixels(row, [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; }),
              20);

    editProperty(view, "widgetFontColor", Color{0xFFFF0000});
    editProperty(view, "widgetFontSize", 20.0);
    EXPECT_EQ(view.grid()->model()->index(3, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(view.grid()->model()->index(3, 2).data(Qt::FontRole).value<QFont>().pixelSize(), 20);
    EXPECT_EQ(view.title()->font().pixelSize(), 20);
    // Setting two rows per page still leaves all six rows in the model.
    editProperty(view, "widgetRowsPerPage", 2);
    EXPECT_EQ(view.grid()->model()->rowCount(), 6);
}

TEST(JournalTableView, AFilterChoiceShowsAndLogsButFiltersNothing)
{
    ViewProbe probe;
    JournalTableView view(std::make_shared<JournalTableWidget>(1), probe.context);
    JournalFilterBox* box = view.filterBox();
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    EXPECT_EQ(entries, (QStringList{"delta", "timeout", "none"}));
    EXPECT_EQ(box->currentText(), "none");
    EXPECT_FALSE(box->itemIcon(0).isNull());
    EXPECT_EQ(box->height(), JournalFilterBox::boxHeight);
    // Index 0 picks "delta". Index -1 is taken as "none", so the state falls back to the last
    // entry.
    emit box->activated(0);
    EXPECT_EQ(view.state().eventFilter, "delta");
    EXPECT_EQ(box->currentText(), "delta");
    EXPECT_EQ(view.grid()->model()->rowCount(), 6);
    emit box->activated(-1);
    EXPECT_EQ(view.state().eventFilter, "none");
    // The log holds each choice in order, and the rows stay unfiltered.
    EXPECT_EQ(probe.log, (QStringList{"delta", "none"}));
}

} // namespace
