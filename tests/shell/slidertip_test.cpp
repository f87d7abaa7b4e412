/*
 * Starts the real program with scripted project and form answers and places a slider whose tooltip
 * is on, through designer store events. For each of three zooms, it sends press, move and release
 * events to the canvas viewport at points worked out from form coordinates. It finds the value tip
 * among the top-level windows and checks that it sits just above the thumb, centred on it, in
 * screen coordinates. The release must hide the tip.
 */
#include "shell/rootapp.h"

#include "designer/designerevents.h"
#include "designer/formtabbody.h"
#include "model/consolelog.h"
#include "model/widgetrecords.h"
#include "views/sliderview.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class NoLauncher : public UrlLauncher {
public:
    bool canOpen(const QUrl&) const override { return false; }
    void open(const QUrl&) override {}
};

// Five rounds let events that a flush starts be flushed and processed in turn; only the designer
// and title stores are run.
void settle(RootApp& root)
{
    for (int i = 0; i < 5; ++i) {
        root.vars().designerStore->flush();
        root.vars().projectTitleStore->flush();
        QCoreApplication::processEvents();
    }
}

// A visible tip window that shows a text.
QWidget* tipShowing(const QString& text)
{
    // A tip is a visible top-level QLabel with the ToolTip window type and exactly this text.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->isVisible() && label->windowType() == Qt::ToolTip && label->text() == text)
            return label;
    return nullptr;
}

// In the program's own window, zoomed and scrolled as a user leaves it, the
// value tip of a held slider stands beside the thumb where the screen shows it.
TEST(SliderTip, StandsBesideTheThumbInTheMainWindowAtEveryZoom)
{
    setConsoleLogSink([](const QString&) {});
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLauncher>());
    auto& seams = root.seams();
    seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    seams.pickSaveFile = [&](const QString&) { return std::optional<QString>(dir.path() + "/Plant"); };
    seams.askNewForm = [] { return std::optional<NewFormChoice>(NewFormChoice{"Main", FormType::only}); };
    seams.later = [](int, std::function<void()> run) { QTimer::singleShot(0, std::move(run)); };
    MainPage& page = root.mainPage();
    page.resize(1280, 1000);
    page.move(0, 0);
    page.show();
    page.menu()->item({"File", "New", "Project"})->trigger();
    settle(root);
    page.menu()->item({"File", "New", "Form"})->trigger();
    settle(root);
    DesignerStore& store = *root.vars().designerStore;
    auto record = createWidgetRecord(WidgetType::sliderWidget);
    // The tooltip flag is set on the record before the store adds it.
    record->properties().set("widgetEnableTooltip", true);
    store.add(AddStatefulWidgetEvent{record});
    store.flush();
    // A record with no id gives 0 here.
    const WidgetAddress target{"Main", record->id().value_or(0)};
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, double>>{
             {"widgetLeft", 100}, {"widgetTop", 80}, {"widgetWidth", 300}, {"widgetHeight", 100}})
        store.add(SetWidgetPropertyEvent{key, value, target});
    settle(root);
    auto* body = qobject_cast<FormTabBody*>(root.vars().designer.selectedTab()->content.data());
    ASSERT_TRUE(body);
    FormView* canvas = body->formView();
    auto* slider = dynamic_cast<SliderView*>(canvas->viewOf(target.widgetId));
    ASSERT_TRUE(slider);
    QWidget* viewport = body->viewport();
    // A form point of the thumb at a value, on the screen through the viewer.
    const auto formPoint = [&](double value) {
        // The slider's offset inside the canvas plus the thumb's point in slider coordinates gives
        // the thumb's form position.
        return QPointF(slider->mapTo(canvas, QPoint(0, 0))) + slider->pointOf(value);
    };
    const auto send = [&](QEvent::Type type, double value, Qt::MouseButton button, Qt::MouseButtons held) {
        // Converts the form point through the current zoom and scroll into viewport coordinates.
        const QPointF at = body->viewportPointOf(formPoint(value));
        // Local, window and global positions all describe the same spot, so a handler reading any
        // of them sees the same point.
        QMouseEvent event(type, at, viewport->mapTo(viewport->window(), at), viewport->mapToGlobal(at),
                          button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        settle(root);
    };
    for (double zoom : {0.75, 1.0, 1.5}) {
        SCOPED_TRACE(zoom);
        // The value and the view are reset each round, so the last zoom's drag and scroll do not
        // carry into the next.
        record->properties().set("widgetValue", 10.0);
        slider->redraw();
        body->resetView();
        // Zooms about the viewport point of form position (200, 200).
        body->setZoom(zoom, body->viewportPointOf({200, 200}));
        settle(root);
        send(QEvent::MouseButtonPress, 10, Qt::LeftButton, Qt::LeftButton);
        // Dragging from value 10 to 90 with the left button held must start a drag and show "90"
        // in the tip.
        send(QEvent::MouseMove, 90, Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(slider->isDragging());
        QWidget* tip = tipShowing("90");
        ASSERT_TRUE(tip);
        // The thumb square in screen coordinates: its form centre plus and minus thumbRadius on
        // each axis, mapped through the viewer.
        const QPointF r(SliderView::thumbRadius, SliderView::thumbRadius);
        const QRect thumb(viewport->mapToGlobal(body->viewportPointOf(formPoint(90) - r).toPoint()),
                          viewport->mapToGlobal(body->viewportPointOf(formPoint(90) + r).toPoint()));
        const QRect shown = tip->frameGeometry();
        EXPECT_LT(shown.bottom(), thumb.top());
        // For example, with the thumb top at 300 the tip's bottom edge must lie between 290 and
        // 299.
        EXPECT_GE(shown.bottom(), thumb.top() - 10) << "close above it";
        EXPECT_LE(std::abs(shown.center().x() - thumb.center().x()), 2);
        send(QEvent::MouseButtonRelease, 90, Qt::LeftButton, Qt::NoButton);
        // Releasing the button ends the drag, and the tip must be gone.
        EXPECT_FALSE(tipShowing("90"));
    }
    setConsoleLogSink({});
}

} // namespace
