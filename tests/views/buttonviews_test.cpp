/*
 * Tests ButtonView and PopUpPointerView by building widget records, pushing property changes
 * through the context's bus and sampling the rendered pixels. Assets writes solid 20 by 20 PNGs
 * into a temporary directory and sets it as the context's assets dir, so with fill fit the up and
 * down pictures show as single colours. render grabs a widget at a given size, and mouse sends one
 * left-button event straight to it. Each test edits the record first and then notifies the bus.
 */
#include "views/buttonview.h"
#include "views/popuppointerview.h"
#include "views/viewfactory.h"

#include "model/widgetrecords.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Solid colours, so that a single pixel shows which picture is drawn.
constexpr QRgb grey = 0xFF808080, yellow = 0xFFFFFF00, green = 0xFF00FF00;

// Owns the temporary directory, so its pictures go away along with the Assets. With only btn_grey
// and btn_yellow present, a button draws grey at rest and yellow when down.
struct Assets {
    QTemporaryDir dir;
    ViewContextPtr context = std::make_shared<ViewContext>();
    Assets()
    {
        context->assetsDir = dir.path();
        write("btn_grey.png", grey);
        write("btn_yellow.png", yellow);
    }
    // Returns the full path, so a test can point a picture property at the new file.
    QString write(const QString& name, QRgb color)
    {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(color);
        image.save(dir.filePath(name), "PNG");
        return dir.filePath(name);
    }
};

// The grab is converted to ARGB32 so that pixel() compares directly with the QRgb constants.
QImage render(QWidget& w, QSize size = {100, 50})
{
    w.resize(size);
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A press reports the left button in buttons() and a release reports none, as a real release does.
// The default point (50,25) is the centre of a 100 by 50 view, clear of the rim.
void mouse(QWidget& w, QEvent::Type type, QPointF at = {50, 25})
{
    QMouseEvent e(type, at, at, Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

// Fill fit stretches the 20 by 20 picture over the whole box, and the empty up and down texts keep
// any text off the sampled centre pixel.
WidgetRecordPtr button(WidgetType kind)
{
    auto rec = createWidgetRecord(kind, 1);
    rec->properties().set("widgetbackgroundImageFitTo",
                          EnumValue{EnumType::ImageFitMode, ImageFitMode::fill});
    rec->properties().set("widgetTextUp", "");
    rec->properties().set("widgetTextDown", "");
    return rec;
}

// Without widgetIsFixed, the down side shows only while the button is held. With it, the first
// press and release leave the button down, and the next press lifts it.
TEST(ButtonView, PressAndReleaseByWidgetIsFixed)
{
    // Each step: press or release, then whether the down side shows.
    struct Case {
        bool fixed;
        std::vector<std::pair<QEvent::Type, bool>> steps;
    } cases[] = {
        {false,
         {{QEvent::MouseButtonPress, true},
          {QEvent::MouseButtonRelease, false},
          {QEvent::MouseButtonPress, true},
          {QEvent::MouseButtonRelease, false}}},
        {true,
         {{QEvent::MouseButtonPress, true},
          {QEvent::MouseButtonRelease, true},
          {QEvent::MouseButtonPress, false},
          {QEvent::MouseButtonRelease, false}}},
    };
    for (const auto& c : cases) {
        // Each case gets its own Assets, so no pictures or context carry over from the previous
        // case.
        Assets a;
        auto rec = button(WidgetType::buttonWidget);
        rec->properties().set("widgetIsFixed", c.fixed);
        ButtonView view(rec, a.context);
        view.resize(100, 50);
        EXPECT_EQ(render(view).pixel(50, 25), grey);
        for (const auto& [type, down] : c.steps) {
            mouse(view, type);
            EXPECT_EQ(view.isPressed(), down) << c.fixed;
            EXPECT_EQ(render(view).pixel(50, 25), down ? yellow : grey) << c.fixed;
        }
    }
}

// A default record shows "textUp". An edit to widgetTextUp, even once notified, waits: the press
// shows "textDown", and only the following release shows "new up".
TEST(ButtonView, ShownTextFollowsEditsOnlyAtTheNextPressOrRelease)
{
    Assets a;
    auto rec = createWidgetRecord(WidgetType::buttonWidget, 1);
    rec->properties().set("widgetIsFixed", false);
    ButtonView view(rec, a.context);
    view.resize(100, 50);
    EXPECT_EQ(view.shownText(), "textUp");
    rec->properties().set("widgetTextUp", "new up");
    a.context->bus->notify({ViewNotice::Kind::propertyChanged, 1, "widgetTextUp", "new up"});
    EXPECT_EQ(view.shownText(), "textUp");
    mouse(view, QEvent::MouseButtonPress);
    EXPECT_EQ(view.shownText(), "textDown");
    mouse(view, QEvent::MouseButtonRelease);
    EXPECT_EQ(view.shownText(), "new up");
    // A press on the 5-pixel rim does not count; nothing reaches the record.
    mouse(view, QEvent::MouseButtonPress, {2, 2});
    EXPECT_FALSE(view.isPressed());
    EXPECT_FALSE(rec->properties().contains("pressed"));
}

// Under the default fit, x 5 of a 200 by 50 box lies beside the square picture and shows the
// ground colour, and after switching to fill the same pixel is grey. A new up picture is picked up
// even after an empty notice, so each redraw reads the pictures from the record itself.
TEST(ButtonView, PicturesAndFitComeFromTheMapOnEveryRedraw)
{
    Assets a;
    auto rec = createWidgetRecord(WidgetType::buttonWidget, 1);
    rec->properties().set("widgetTextUp", "");
    ButtonView view(rec, a.context);
    // Contain: a square picture in a wide box leaves blue-grey sides.
    EXPECT_EQ(render(view, {200, 50}).pixel(5, 25), ButtonView::groundColor);
    rec->properties().set("widgetbackgroundImageFitTo",
                          EnumValue{EnumType::ImageFitMode, ImageFitMode::fill});
    a.context->bus->notify({ViewNotice::Kind::propertyChanged, 1, "widgetbackgroundImageFitTo",
                            EnumValue{EnumType::ImageFitMode, ImageFitMode::fill}});
    EXPECT_EQ(render(view, {200, 50}).pixel(5, 25), grey);
    rec->properties().set("widgetbackgroundImageUp", a.write("up.png", green));
    a.context->bus->notify({});
    EXPECT_EQ(view.shownImageFile(), a.dir.filePath("up.png"));
    EXPECT_EQ(render(view, {200, 50}).pixel(5, 25), green);
}

TEST(PopUpPointerView, DefaultSidesAreAYellowDashedOutlineOnAFaintGround)
{
    Assets a;
    auto rec = createWidgetRecord(WidgetType::popUpPointerWidget, 1);
    rec->properties().set("widgetTipText", "points");
    std::unique_ptr<WidgetView> view(createView(rec, a.context));
    ASSERT_NE(dynamic_cast<PopUpPointerView*>(view.get()), nullptr);
    EXPECT_EQ(view->toolTip(), "points");
    // The view is rendered onto white, so its translucent ground blends with a known colour.
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    view->resize(100, 50);
    view->render(&image, {}, {}, QWidget::DrawChildren);
    int dashes = 0;
    for (int x = 0; x < 100; ++x)
        dashes += image.pixel(x, 0) == PopUpPointerView::dashColor;
    // Dashes of 4 and gaps of 2: about two thirds of the edge.
    EXPECT_GT(dashes, 55);
    EXPECT_LT(dashes, 80);
    // Half-opaque blue-grey over white.
    const QColor inside = image.pixelColor(10, 25);
    EXPECT_NEAR(inside.red(), (0x60 + 0xFF) / 2, 3);
    EXPECT_NEAR(inside.blue(), (0x8B + 0xFF) / 2, 3);
    // A set background colour replaces the faint ground; the tip stays.
    rec->properties().set("widgetBackgroundColor", Color{0xFF00FF00});
    rec->properties().set("widgetTipText", "other");
    a.context->bus->notify({});
    // The tooltip keeps the text it had when the view was made, while the background colour
    // follows the edit.
    view->render(&image, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(image.pixel(10, 25), 0xFF00FF00u);
    EXPECT_EQ(view->toolTip(), "points");
}

} // namespace
