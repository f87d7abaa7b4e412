// Every dialog, picker and question the program shows opens whole: at least
// its minimum size, inside the window it covers, with every control in it
// given room; at two window sizes and, for those opened at a view, at two zooms.
#include "dialogtable.h"

namespace {

void forEachWindowSize(const std::function<void(Screens&)>& open)
{
    setConsoleLogSink([](const QString&) {});
    for (QSize size : windowSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        Screens s(size);
        open(s);
    }
    setConsoleLogSink({});
}

TEST(DialogsWhole, MenuDialogsAndQuestionsOpenWhole)
{
    forEachWindowSize(openMenuDialogs);
}

TEST(DialogsWhole, PanelCellDialogsOpenWhole)
{
    forEachWindowSize(openPanelCellDialogs);
}

TEST(DialogsWhole, ViewDialogsOpenWholeAtEveryZoom)
{
    forEachWindowSize(openViewDialogs);
}

// The form list's header reads the project's name whole in the dialog's
// width: on a second line, in a smaller font for a name of one long word,
// and cut in its middle only beyond the smallest font, the whole in its tip.
TEST(DialogsWhole, TheFormListHeaderShowsTheProjectNameWhole)
{
    setConsoleLogSink([](const QString&) {});
    Screens s({800, 700});
    const QString huge = QString(80, u'W') + ".proj";
    const struct {
        QString name;
        bool shownWhole;
    } cases[] = {
        {"Plant.proj", true},
        {"District heating station north.proj", true},
        {"Districtheatingstationnumberfour.proj", true},
        {huge, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        s.root.vars().session()->project->projectName = c.name;
        s.run(
            [&s] {
                s.page().menu()->item({"File", "Open", "Form"})->trigger();
            },
            {s.check<FormListDialog>("form list"), [&c] {
                 auto* dialog = shownDialog<FormListDialog>();
                 auto* header = dialog->findChild<QLabel*>("projectName");
                 EXPECT_EQ(dialog->width(), FormListDialog::dialogWidth);
                 EXPECT_EQ(header->toolTip(), "Project name: " + c.name);
                 EXPECT_EQ(header->text() == "Project name: " + c.name, c.shownWhole)
                     << header->text().toStdString();
                 EXPECT_GE(header->font().pointSize(), 10);
                 // Every word of it fits the width, and every line its height.
                 const QFontMetrics metrics(header->font());
                 for (const QString& word : header->text().split(u' ', Qt::SkipEmptyParts))
                     EXPECT_LE(metrics.horizontalAdvance(word), header->contentsRect().width())
                         << word.toStdString();
                 EXPECT_LE(header->heightForWidth(header->width()), header->height());
                 return true;
             }});
    }
    setConsoleLogSink({});
}

} // namespace
