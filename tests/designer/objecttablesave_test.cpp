/*
 * Checks that an object table given huge row and column counts is held to
 * ObjectTableArrays::maxCount in its view state, its grid and its per-cell arrays, and that the
 * saved project then stays under 2 MiB. The test sets both counts through the same event an edit
 * sends, reads back the view and the child's array properties, then writes the project into a
 * temporary directory. It times the write and samples resident memory before the counts were set
 * and after the save, recording bytes, milliseconds and growth as test properties.
 */
#include "canvasfixture.h"

#include "project/projectfiles.h"
#include "views/objecttablearrays.h"
#include "views/objecttableview.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class ObjectTableSave : public CanvasFixture {};

// Resident memory in KiB, for the record of what a full table costs.
long residentKiB()
{
    // Reads the kernel's per-process status file; where it cannot be opened the size comes back as
    // 0, so the recorded growth carries no meaning there.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Counts the entries of a list-valued property on the layer's child widget.
int arrayColumns(const WidgetLayerPtr& layer, const char* key)
{
    const PropertyValue v = layer->child()->property(QLatin1String(key));
    const SharedList* list = v.get<SharedList>();
    // Gives -1 when the property holds no list or a null one, so a missing array fails the count
    // check instead of being dereferenced.
    return list && *list ? int((*list)->size()) : -1;
}

// Counts from a hand-edited file or any edit are held to what a screen can
// show, so that the saved project stays small.
TEST_F(ObjectTableSave, HugeCountsAreHeldAndTheProjectFileStaysSmall)
{
    FormView* canvas = openForm("Main");
    auto table = addWidget(WidgetType::objectTableWidget);
    ASSERT_TRUE(table);
    const long before = residentKiB();
    for (const char* key : {"widgetColumnsCount", "widgetRowsCount"})
        run(SetWidgetPropertyEvent{QString::fromLatin1(key), 1e9, inFront(table->id())});
    auto* view = static_cast<ObjectTableView*>(canvas->viewOf(table->id()));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->state().columns, ObjectTableArrays::maxCount);
    EXPECT_EQ(view->state().rows, ObjectTableArrays::maxCount);
    EXPECT_EQ(view->grid()->columns(), ObjectTableArrays::maxCount);
    EXPECT_EQ(arrayColumns(table, "widgetCellAliasesArray"), ObjectTableArrays::maxCount);
    EXPECT_EQ(arrayColumns(table, "widgetCellTargetPopUpsArray"), ObjectTableArrays::maxCount);

    QTemporaryDir dir;
    const QString path = dir.filePath("Demo.proj");
    QElapsedTimer clock;
    clock.start();
    // The test takes an empty returned string as success; any other text ends the test with that
    // text shown.
    ASSERT_EQ(writeProjectFile(*context.projectSession->project, path), QString());
    const qint64 ms = clock.elapsed();
    const qint64 bytes = QFileInfo(path).size();
    // Growth runs from before the counts were set, so it covers the enlarged arrays and views as
    // well as the save itself.
    const long grown = residentKiB() - before;
    RecordProperty("projectBytes", int(bytes));
    RecordProperty("saveMs", int(ms));
    RecordProperty("grownKiB", int(grown));
    std::printf("a %dx%d table saves %lld bytes in %lld ms; the program grew by %ld KiB\n",
                ObjectTableArrays::maxCount, ObjectTableArrays::maxCount, bytes, ms, grown);
    // The size limit is the actual check; the time and memory figures are only recorded.
    EXPECT_LT(bytes, 2 * 1024 * 1024);
}

} // namespace
