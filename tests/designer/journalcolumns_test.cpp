#include "viewerfixture.h"

#include "views/journalgridsource.h"
#include "views/journalheader.h"
#include "views/journaltableview.h"

#include <QTableView>

namespace {

class JournalColumns : public ViewerFixture {};

// Journals of many widths and font sizes on the canvas: while some column is
// cut none has room to spare, and a cut header keeps its start and ends with
// an ellipsis.
TEST_F(JournalColumns, SpareWidthGoesToTheColumnsThatNeedItAndCutHeadersEndInAnEllipsis)
{
    auto layer = addWidget(WidgetType::journalTableWidget);
    ASSERT_TRUE(layer);
    const int id = layer->id();
    auto* view = dynamic_cast<JournalTableView*>(canvas->viewOf(id));
    ASSERT_TRUE(view);
    auto* header = qobject_cast<JournalHeader*>(view->grid()->horizontalHeader());
    ASSERT_TRUE(header);
    const QAbstractItemView* cells = view->grid();
    int cutHeaders = 0;
    for (double width : {340.0, 500.0, 800.0})
        for (double font : {14.0, 24.0, 40.0}) {
            const std::string what = std::to_string(int(width)) + " px, font " + std::to_string(int(font));
            run(SetWidgetPropertyEvent{"widgetFontSize", font, inFront(id)});
            place(layer, 20, 20, width, 300);
            host->grab();
            // What a column needs to show its texts whole, header and cells.
            std::vector<int> need, size;
            bool anyCut = false;
            for (int c = 0; c < 4; ++c) {
                need.push_back(std::max(cells->sizeHintForColumn(c), header->sectionSizeHint(c)));
                size.push_back(header->sectionSize(c));
                anyCut = anyCut || size.back() < need.back();
            }
            for (int c = 0; c < 4; ++c) {
                if (anyCut) {
                    EXPECT_LE(size[c], need[c]) << what << ", column " << c;
                }
                const QString full =
                    view->source()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                const QString shown = header->shownText(c);
                if (shown == full)
                    continue;
                ++cutHeaders;
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << what << ": " << shown.toStdString();
                EXPECT_TRUE(full.startsWith(shown.chopped(1))) << what << ": " << shown.toStdString();
            }
            EXPECT_EQ(header->length(), view->grid()->viewport()->width()) << what;
        }
    EXPECT_GT(cutHeaders, 0);
}

} // namespace
