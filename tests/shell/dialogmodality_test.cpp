// While any dialog, picker or question shows, the window beneath takes no
// input: no menu key, press, shortcut, focus or close request reaches it,
// as beside a modal window. Every dialog of the program is tried.
#include "modalprobe.h"

namespace {

void probeEach(const std::function<void(Screens&)>& open, int expected)
{
    setConsoleLogSink([](const QString&) {});
    Screens s({800, 700});
    ModalProbe probe{s};
    s.probe = [&probe](QWidget* dialog, const QString& what) { probe.run(dialog, what); };
    open(s);
    EXPECT_EQ(probe.probed, expected);
    setConsoleLogSink({});
}

TEST(DialogModality, TheMenusDialogsAndQuestionsHoldTheWindow)
{
    probeEach(openMenuDialogs, 16);
}

TEST(DialogModality, ThePanelCellsDialogsHoldTheWindow)
{
    probeEach(openPanelCellDialogs, 13);
}

TEST(DialogModality, TheViewsDialogsHoldTheWindow)
{
    probeEach(openViewDialogs, 12);
}

} // namespace
