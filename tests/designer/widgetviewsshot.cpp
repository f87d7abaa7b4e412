// Forms of widget views on the dark theme, for a person to look at
// (widgetviews-screenshot.sh takes the picture under Xvfb). Ends by itself
// after the given seconds:  designer_widgetviewsshot <seconds> [scene]
//   lists    a navigation list, a page list, a gif, two sliders, a radio
//            group and a dropdown list with properties of their own
//   gauges   radial gauges of several ranges and sizes, a level indicator
//   charts   the three chart kinds, a journal, an object table with a long
//            corner text and an empty pop-up container
//   sliders  sliders with crowded labels, a huge range and value tips shown
//            while their thumbs are held

#include "designer/designerstore.h"
#include "designer/formview.h"

#include "model/chartwidgets.h"
#include "model/choicewidgets.h"
#include "model/widgetrecords.h"
#include "shell/theme.h"
#include "views/sliderview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>

namespace {

struct Shot {
    // The store is declared after the context because it is built with a reference to it, and
    // members are initialised in declaration order.
    DesignerContext context;
    DesignerStore store{context};

    WidgetRecordPtr add(WidgetType kind, double left, double top, double width, double height)
    {
        // Starts from the default record of the given kind, then places it.
        return place(createWidgetRecord(kind), left, top, width, height);
    }
    WidgetRecordPtr place(WidgetRecordPtr record, double left, double top, double width, double height)
    {
        // Stateful records go through their own add event and the others through AddWidgetEvent.
        // Flushing applies the event at once, so the new layer exists before it is looked up.
        if (record->isStateful())
            store.add(AddStatefulWidgetEvent{record});
        else
            store.add(AddWidgetEvent{record});
        store.flush();
        // The layer is looked up on the current form by the record's id; a record without an id is
        // looked up as -1. Position and size are set on the layer, not in the record's properties.
        auto layer = context.currentForm()->findLayer(record->id().value_or(-1));
        layer->setLeft(left);
        layer->setTop(top);
        layer->setWidth(width);
        layer->setHeight(height);
        return record;
    }
    void addForm(const QString& name)
    {
        // The form is flushed into the context before its properties are read by name. Every form
        // of a scene gets the same background colour.
        store.add(AddFormEvent{initFormTab(name), FormType::only});
        store.flush();
        context.form(name)->properties().set("formBackgroundColor", Color{0xFF263238});
    }
};

void fillPump(Shot& s)
{
    // The form's name is the route of the first card in Main's navigation list. place looks layers
    // up on the current form, so each fill adds its form before its widgets.
    s.addForm("Pump");
    auto label = s.add(WidgetType::labelWidget, 20, 60, 220, 40);
    label->properties().set("widgetText", "Pump 1 pressure");
    label->properties().set("widgetFontColor", Color{0xFFFFFFFF});
    label->properties().set("widgetFontSize", 20.0);
    auto dropdown = s.add(WidgetType::dropdownListWidget, 20, 120, 200, 50);
    dropdown->properties().set("widgetFontColor", Color{0xFFFFFFFF});
}

void fillMain(Shot& s)
{
    s.addForm("Main");
    auto nav = s.add(WidgetType::navScrollWidget, 20, 60, 300, 420);
    PropertyMap& n = nav->properties();
    n.set("widgetPlateColor", Color{0xFF455A64});
    n.set("widgetCardColor", Color{0xFF1E88E5});
    n.set("widgetCardHeight", 80.0);
    n.set("widgetFontBold", true);
    // Ten texts and ten routes, one route per text; only the first card has a route.
    n.set("widgetTextList",
          makeTextList({"Boiler house", "Pump station with a rather long name that wraps", "Alarms", "Trends",
                        "Settings", "Help", "Info", "Log", "Users", "About"}));
    n.set("widgetRouteList", makeTextList({"Pump", "", "", "", "", "", "", "", "", ""}));

    auto pages = s.add(WidgetType::pageListWidget, 340, 60, 320, 220);
    pages->properties().set("widgetPagesList", makeTextList({"Pump", "Main"}));

    s.add(WidgetType::gifWidget, 680, 60, 150, 180);

    auto slider = s.add(WidgetType::sliderWidget, 340, 300, 420, 100);
    PropertyMap& h = slider->properties();
    h.set("widgetValue", 70.0);
    h.set("widgetActiveTrackColor", Color{0xFF43A047});
    h.set("widgetActiveLabelFontColor", Color{0xFF66BB6A});
    h.set("widgetInActiveTrackColor", Color{0xFF90A4AE});
    h.set("widgetInActiveLabelFontColor", Color{0xFFCFD8DC});
    h.set("widgetActiveTrackHeight", 8.0);
    h.set("widgetMinorTicksPerInterval", 3);

    auto vertical = s.add(WidgetType::sliderWidget, 860, 60, 120, 380);
    PropertyMap& v = vertical->properties();
    v.set("widgetIsVertical", true);
    v.set("widgetValue", 120.0);
    v.set("widgetInActiveTrackColor", Color{0xFFB0BEC5});
    v.set("widgetInActiveLabelFontColor", Color{0xFFECEFF1});
    v.set("widgetFontBold", true);

    auto radio = s.add(WidgetType::radioButtonsWidget, 340, 420, 300, 120);
    PropertyMap& r = radio->properties();
    r.set("widgetOptionsList", makeTextList({"Low", "Medium", "High"}));
    r.set("widgetRadioButtonColor", Color{0xFFFFB300});
    r.set("widgetFontColor", Color{0xFFFFFFFF});
    r.set("widgetFontItalic", true);
    // setChosenOption belongs to RadioButtonsWidget, so the record is cast down. The cast holds
    // because createWidgetRecord was asked for radioButtonsWidget.
    std::static_pointer_cast<RadioButtonsWidget>(radio)->setChosenOption("Medium");

    auto dropdown = s.add(WidgetType::dropdownListWidget, 660, 460, 220, 60);
    PropertyMap& d = dropdown->properties();
    d.set("widgetItemsList", makeTextList({"Auto", "Manual", "Off"}));
    d.set("widgetValue", 2);
    d.set("widgetBackgroundColor", Color{0xFF00695C});
    d.set("widgetListBackgroundColor", Color{0xFF004D40});
    d.set("widgetFontColor", Color{0xFFFFFFFF});
    d.set("widgetFontSize", 20.0);
}

// A gauge over min..max with its ranges at a half and nine tenths and the
// value at six tenths of the scale.
void gauge(Shot& s, double min, double max, double left, double top, double width, double height)
{
    // Worked example for min -50 and max 50: low = -50 + 100 × 0.5 = 0, mid = -50 + 90 = 40, and
    // the value is -50 + 60 = 10. The ranges list {min, low, mid, max} agrees with both ends,
    // which are set directly here.
    auto g = s.add(WidgetType::radialIndicatorWidget, left, top, width, height);
    PropertyMap& m = g->properties();
    const double low = min + (max - min) * 0.5, mid = min + (max - min) * 0.9;
    m.set("widgetMinValue", min);
    m.set("widgetMaxValue", max);
    m.set("widgetEndOfMinvalue", low);
    m.set("widgetEndOfMidleValue", mid);
    m.set("widgetRanges", makeList({min, low, mid, max}));
    m.set("widgetValue", min + (max - min) * 0.6);
}

void fillGauges(Shot& s)
{
    s.addForm("Main");
    // Eight ranges, including a tiny span, a span of a million, and spans that start above zero or
    // below it.
    const double ranges[][2] = {{0, 150}, {0, 160}, {90, 150}, {-50, 50},
                                {0, 1},   {0, 1e6}, {90, 200}, {95, 300}};
    for (int i = 0; i < 8; ++i)
        gauge(s, ranges[i][0], ranges[i][1], 20 + (i % 4) * 170, 20 + (i / 4) * 170, 150, 150);
    // The default range at other sizes.
    gauge(s, 0, 150, 20, 370, 20, 20);
    gauge(s, 0, 150, 60, 370, 30, 30);
    gauge(s, 0, 150, 110, 370, 80, 80);
    gauge(s, 0, 150, 210, 370, 300, 300);
    gauge(s, 0, 150, 530, 370, 300, 80);
    // A tall, narrow box, 20 by 250.
    s.add(WidgetType::levelIndicatorWidget, 720, 20, 20, 250);
}

void fillCharts(Shot& s)
{
    s.addForm("Main");
    // The chart kind is a constructor argument, so these records are built here and handed to
    // place instead of add.
    s.place(std::make_shared<CartesianChartWidget>("line"), 10, 10, 400, 280);
    s.place(std::make_shared<CartesianChartWidget>("step"), 420, 10, 400, 280);
    s.place(std::make_shared<CartesianChartWidget>("column"), 830, 10, 400, 280);
    s.add(WidgetType::journalTableWidget, 10, 300, 500, 300);
    auto table = s.add(WidgetType::objectTableWidget, 520, 300, 450, 300);
    table->properties().set("widgetCornerText", "Corner text that is rather long");
    table->properties().set("widgetStickyRowPrefix", "Temperature of");
    // Added with no content of its own.
    s.add(WidgetType::popUpContainerWidget, 980, 300, 250, 200);
}

void fillSliders(Shot& s)
{
    s.addForm("Main");
    // The default slider made vertical in its default box: labels thinned.
    s.add(WidgetType::sliderWidget, 20, 20, 300, 100)->properties().set("widgetIsVertical", true);
    s.add(WidgetType::sliderWidget, 20, 140, 300, 100);
    auto narrow = s.add(WidgetType::sliderWidget, 20, 260, 140, 100);
    narrow->properties().set("widgetFontSize", 16.0);
    // The label interval is a quarter of the maximum, and the step is tiny against the range; both
    // sit near the limits of a double.
    auto huge = s.add(WidgetType::sliderWidget, 340, 20, 400, 100);
    huge->properties().set("widgetMaxValue", 1e300);
    huge->properties().set("widgetStepSize", 1e-300);
    huge->properties().set("widgetLabelInterval", 2.5e299);
    huge->properties().set("widgetValue", 0.0);
    // Held, so that their value tips show.
    auto held = s.add(WidgetType::sliderWidget, 340, 180, 400, 100);
    held->properties().set("widgetEnableTooltip", true);
    auto heldUp = s.add(WidgetType::sliderWidget, 800, 20, 100, 340);
    heldUp->properties().set("widgetIsVertical", true);
    heldUp->properties().set("widgetEnableTooltip", true);
}

void press(SliderView* view, double fromFraction, double toFraction)
{
    // Points are interpolated from the view's min end toward its max end: fraction 0 lands on the
    // min end and 1 on the max end.
    const QPointF a = view->minEnd(), b = view->maxEnd();
    const QPointF from = a + (b - a) * fromFraction, to = a + (b - a) * toFraction;
    // sendEvent delivers synchronously, so the view has handled the press before the move is
    // built.
    QMouseEvent down(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view, &down);
    // The move carries no changed button but Left among the held buttons, as a drag does. No
    // release follows, so the thumb stays held.
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
}

// Drags the huge slider to its middle and lets go; holds the last two.
void holdSliders(FormView* canvas)
{
    // Sorting by widgetId puts the sliders in the order fillSliders added them: default vertical,
    // default, narrow, huge, held, held vertical.
    QList<SliderView*> sliders = canvas->findChildren<SliderView*>();
    std::sort(sliders.begin(), sliders.end(), [](auto* a, auto* b) { return a->widgetId() < b->widgetId(); });
    // Any other scene has fewer than six sliders, and then nothing is pressed.
    if (sliders.size() < 6)
        return;
    press(sliders[3], 0.0, 0.5);
    // The release lands on the point of the value the drag left, so letting go does not move the
    // thumb again.
    const QPointF end = sliders[3]->pointOf(sliders[3]->value());
    QMouseEvent up(QEvent::MouseButtonRelease, end, sliders[3]->mapToGlobal(end), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(sliders[3], &up);
    // Sliders 4 and 5 are pressed and moved but never released, so their value tips stay up.
    press(sliders[4], 0.0, 0.45);
    press(sliders[5], 0.0, 0.7);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyDarkTheme(app);
    Shot shot;
    // The session is set before the fill functions send their events.
    shot.context.projectSession = newProjectSession(QStringLiteral("/nowhere/Shot"), ProjectRatio{});
    // The second argument picks the scene, with lists as the default. The first argument is read
    // further down as the run time.
    const QString scene = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("lists");
    // The lists scene keeps this size; each other scene sets its own.
    QSize form(1000, 600);
    if (scene == QLatin1String("gauges")) {
        fillGauges(shot);
        form = {860, 690};
    } else if (scene == QLatin1String("charts")) {
        fillCharts(shot);
        form = {1240, 620};
    } else if (scene == QLatin1String("sliders")) {
        fillSliders(shot);
        form = {940, 400};
    } else {
        // Pump is filled before Main.
        fillPump(shot);
        fillMain(shot);
    }
    // The chosen size is written to Main as doubles.
    shot.context.form("Main")->properties().set("formWidth", double(form.width()));
    shot.context.form("Main")->properties().set("formHeight", double(form.height()));

    QScrollArea window;
    window.setWindowTitle(QStringLiteral("Widget views"));
    CanvasSeams seams;
    seams.assetsDir = QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
    // Built without a parent; setWidget gives the scroll area ownership of it.
    auto* canvas = new FormView(shot.context.form("Main"), shot.store, shot.context, seams);
    window.setWidget(canvas);
    // Flushed at once, like every event here, so it is applied before the window shows.
    shot.store.add(SelectedTabChangedEvent{});
    shot.store.flush();
    // A 40 px margin around the form in each direction.
    window.resize(form + QSize(40, 40));
    window.move(0, 0);
    window.show();
    if (scene == QLatin1String("sliders"))
        QTimer::singleShot(500, canvas, [canvas] { holdSliders(canvas); });
    // A non-numeric argument converts to 0, so quit is posted at once; with no argument the run
    // lasts 5 seconds.
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
