// A form holding a navigation list, a page list, a gif, two sliders, a radio
// group and a dropdown list with properties of their own, on the dark theme,
// for a person to look at (widgetviews-screenshot.sh takes the picture under
// Xvfb). Ends by itself after the given seconds.

#include "designer/designerstore.h"
#include "designer/formview.h"

#include "model/choicewidgets.h"
#include "model/widgetrecords.h"
#include "shell/theme.h"

#include <QApplication>
#include <QScrollArea>
#include <QTimer>

namespace {

struct Shot {
    DesignerContext context;
    DesignerStore store{context};

    WidgetRecordPtr add(WidgetType kind, double left, double top, double width, double height)
    {
        auto record = createWidgetRecord(kind);
        if (record->isStateful())
            store.add(AddStatefulWidgetEvent{record});
        else
            store.add(AddWidgetEvent{record});
        store.flush();
        auto layer = context.currentForm()->findLayer(record->id().value_or(-1));
        layer->setLeft(left);
        layer->setTop(top);
        layer->setWidth(width);
        layer->setHeight(height);
        return record;
    }
    void addForm(const QString& name)
    {
        store.add(AddFormEvent{initFormTab(name), FormType::only});
        store.flush();
        context.form(name)->properties().set("formBackgroundColor", Color{0xFF263238});
    }
};

void fillPump(Shot& s)
{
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyDarkTheme(app);
    Shot shot;
    shot.context.projectSession = newProjectSession(QStringLiteral("/nowhere/Shot"), ProjectRatio{});
    fillPump(shot);
    fillMain(shot);
    shot.context.form("Main")->properties().set("formWidth", 1000.0);
    shot.context.form("Main")->properties().set("formHeight", 600.0);

    QScrollArea window;
    window.setWindowTitle(QStringLiteral("Widget views"));
    CanvasSeams seams;
    seams.assetsDir = QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
    auto* canvas = new FormView(shot.context.form("Main"), shot.store, shot.context, seams);
    window.setWidget(canvas);
    shot.store.add(SelectedTabChangedEvent{});
    shot.store.flush();
    window.resize(1040, 640);
    window.move(0, 0);
    window.show();
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
