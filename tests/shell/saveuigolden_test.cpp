/*
 * Builds a project through the running window's menus, puts one widget of every palette kind on
 * its form and saves it, then compares the written project file byte for byte with a stored golden
 * file. Each palette click is settled before the next, so every widget is added and drawn on the
 * canvas before Save UI writes.
 */
#include "rootappsupport.h"
#include "shell/rootapp.h"

#include "designer/paletteentry.h"
#include "designer/widgetpalette.h"

#include "model/consolelog.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array; for the golden file, the check below
    // turns that into a failure.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One widget of every palette kind on one form, placed from the palette and
// drawn on the canvas (the object table fills its arrays as its view
// starts), then saved with Save UI.
TEST(SaveUiGolden, EveryPaletteKindOnOneFormIsWrittenByteForByte)
{
    // Console messages during the run go to a sink that drops them; the sink is set again once the
    // file is saved.
    setConsoleLogSink([](const QString&) {});
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLauncher>());
    auto& seams = root.seams();
    seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    seams.pickSaveFile = [&](const QString&) { return std::optional<QString>(dir.path() + "/Plant"); };
    seams.askNewForm = [] { return std::optional<NewFormChoice>(NewFormChoice{"Main", FormType::only}); };
    seams.later = [](int, std::function<void()> run) { QTimer::singleShot(0, std::move(run)); };
    MainPage& page = root.mainPage();
    page.resize(1000, 800);
    page.show();
    page.menu()->item({"File", "New", "Project"})->trigger();
    settle(root);
    page.menu()->item({"File", "New", "Form"})->trigger();
    settle(root);
    auto* palette = page.findChild<WidgetPalette*>();
    ASSERT_TRUE(palette && palette->showsEntries());
    // The golden file holds one widget per palette entry, so a palette with a different count
    // fails here, not in the byte comparison.
    ASSERT_EQ(palette->entries().size(), 25u);
    for (auto* entry : palette->entries()) {
        QTest::mouseClick(entry, Qt::LeftButton);
        settle(root);
    }
    page.menu()->item({"File", "Save UI"})->trigger();
    settle(root);
    setConsoleLogSink({});

    QByteArray expected = readBytes(QString(HMI_TEST_DATA) + "/project/every-kind.proj");
    ASSERT_FALSE(expected.isEmpty());
    // The golden file spells its folder with doubled backslashes; each occurrence becomes the
    // temporary folder plus a slash, so the paths match what was written.
    expected.replace("C:\\\\Work\\\\", (dir.path() + "/").toUtf8());
    const QByteArray written = readBytes(dir.path() + "/Plant.proj");
    // Comparing std::string values makes gtest print both texts on a mismatch.
    EXPECT_EQ(written.toStdString(), expected.toStdString());
}

} // namespace
