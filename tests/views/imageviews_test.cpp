/*
 * Tests the image, dynamic image and QR code views built over widget records. Assets writes
 * plain-colour 20x20 images into a temporary folder used as the context's assetsDir. Magenta
 * stands for the no-image picture, so a single pixel of a render shows which image a view chose.
 * Tests change record properties, send a notice on the context's bus and then render. The QR code
 * tests compare the drawn symbol with QrCodeView::modules cell by cell, at several sizes and
 * device pixel ratios.
 */
#include "views/dynamicimageview.h"
#include "views/imageview.h"
#include "views/qrcodeview.h"
#include "views/viewfactory.h"

#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Fully opaque ARGB values, which match pixel() reads of the ARGB32 renders.
constexpr QRgb red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, yellow = 0xFFFFFF00,
               magenta = 0xFFFF00FF;

// A context whose shipped images are plain colours in a temporary folder.
struct Assets {
    QTemporaryDir dir;
    ViewContextPtr context = std::make_shared<ViewContext>();
    QStringList log;

    Assets()
    {
        context->assetsDir = dir.path();
        write("fwd.png", red);
        write("back.png", blue);
        write("logo2.png", green);
        write("no_image.jpg", magenta, "PNG"); // read by its content, not its name
        // log collects lines such as "fwd tapped". The destructor clears the sink because the
        // lambda captures this.
        setConsoleLogSink([this](const QString& line) { log << line; });
    }
    ~Assets() { setConsoleLogSink({}); }
    // Saves a 20x20 image filled with the colour and returns its path, so a test can point a
    // property at it.
    QString write(const QString& name, QRgb color, const char* format = "PNG")
    {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = dir.filePath(name);
        image.save(path, format);
        return path;
    }
    // Tests that only need the view to read its record again send a default-built notice.
    void notify(ViewNotice n = {}) { context->bus->notify(n); }
};

// Resizes before grabbing because the grab takes the widget's size. Converting to ARGB32 makes
// pixel values match the colour constants.
QImage render(QWidget& w, QSize size = {100, 100})
{
    w.resize(size);
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

void fill(WidgetRecordPtr& rec)
{
    // Fill mode makes the small asset cover the whole box, so any sampled pixel, such as (50,50),
    // shows its colour.
    rec->properties().set("widgetFitTo", EnumValue{EnumType::ImageFitMode, ImageFitMode::fill});
}

// Rows holding a pixel near that colour.
std::vector<int> rowsWith(const QImage& image, QRgb color)
{
    std::vector<int> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // A summed channel difference below 90 counts as near. Each row is added once, at its
            // first match, so the result comes out sorted from top to bottom.
            if (std::abs(qRed(c) - qRed(color)) + std::abs(qGreen(c) - qGreen(color)) +
                    std::abs(qBlue(c) - qBlue(color)) <
                90) {
                out.push_back(y);
                break;
            }
        }
    return out;
}

// Each kind first shows its own asset: red for the nav button, blue for the back button, green for
// the image. A picked file then shows, and an unreadable or missing file falls back to magenta.
// Clearing widgetTextOverImage keeps text off the sampled pixel.
TEST(ImageView, ShowsTheKindsAssetThenTheChosenFileAndThePlaceholderForABadOne)
{
    struct Case {
        WidgetType kind;
        QRgb asset;
    } cases[] = {
        {WidgetType::navButtonWidget, red},
        {WidgetType::backButtonWidget, blue},
        {WidgetType::imageWidget, green},
    };
    for (const auto& c : cases) {
        Assets a;
        auto rec = createWidgetRecord(c.kind, 1);
        fill(rec);
        rec->properties().set("widgetTextOverImage", "");
        std::unique_ptr<WidgetView> view(createView(rec, a.context));
        ASSERT_NE(dynamic_cast<ImageView*>(view.get()), nullptr);
        EXPECT_EQ(render(*view).pixel(50, 50), c.asset);

        rec->properties().set("widgetImage", a.write("picked.png", yellow));
        a.notify({ViewNotice::Kind::propertyChanged, 1, "widgetImage", a.dir.filePath("picked.png")});
        EXPECT_EQ(render(*view).pixel(50, 50), yellow);

        QFile bad(a.dir.filePath("bad.png"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not an image");
        bad.close();
        rec->properties().set("widgetImage", bad.fileName());
        a.notify();
        EXPECT_EQ(render(*view).pixel(50, 50), magenta);
        rec->properties().set("widgetImage", a.dir.filePath("missing.png"));
        a.notify();
        EXPECT_EQ(render(*view).pixel(50, 50), magenta);
    }
}

TEST(ImageView, FitModesPlaceTheImage)
{
    Assets a;
    auto rec = createWidgetRecord(WidgetType::imageWidget, 1);
    rec->properties().set("widgetTextOverImage", "");
    ImageView view(rec, a.context);
    // A square image in a wide box: contain leaves the sides empty.
    QImage image = render(view, {200, 100});
    EXPECT_EQ(image.pixel(100, 50), green);
    EXPECT_NE(image.pixel(10, 50), green);
    fill(rec);
    a.notify({ViewNotice::Kind::propertyChanged, 1, "widgetFitTo",
              EnumValue{EnumType::ImageFitMode, ImageFitMode::fill}});
    image = render(view, {200, 100});
    EXPECT_EQ(image.pixel(10, 50), green);
}

// The place edit for id 4 must leave the text centred, and only the edit for the view's own id 3
// moves it. White rows must then fall in the case's band of a 100x100 render: 0 to 30 for top, 70
// to 99 for bottom, 30 to 70 for centre.
TEST(ImageView, TextPlaceMovesOnlyOnItsOwnPlaceEdit)
{
    struct Case {
        int position;
        int minRow, maxRow;
    } cases[] = {
        {TextOverImageMenu::top, 0, 30},
        {TextOverImageMenu::bottom, 70, 99},
        {TextOverImageMenu::center, 30, 70},
    };
    for (const auto& c : cases) {
        Assets a;
        auto rec = createWidgetRecord(WidgetType::navButtonWidget, 3);
        fill(rec);
        rec->properties().set("widgetFontColor", Color{0xFFFFFFFF});
        rec->properties().set("widgetTextOverImage", "MMM");
        ImageView view(rec, a.context);
        const EnumValue place{EnumType::TextOverImageMenu, c.position};
        rec->properties().set("textOverImagePosition", place);
        // Another widget's edit of the same key leaves the text where it was.
        a.notify({ViewNotice::Kind::propertyChanged, 4, "textOverImagePosition", place});
        EXPECT_EQ(view.textPlace(), Qt::AlignCenter);
        a.notify({ViewNotice::Kind::propertyChanged, 3, "textOverImagePosition", place});
        EXPECT_EQ(view.textPlace(), ImageView::textPlace(c.position));
        const auto rows = rowsWith(render(view), 0xFFFFFFFF);
        ASSERT_FALSE(rows.empty()) << c.position;
        EXPECT_GE(rows.front(), c.minRow) << c.position;
        EXPECT_LE(rows.back(), c.maxRow) << c.position;
    }
}

// The pointer is the canvas frame's; a tap the frame took is traced by the
// two buttons, outside their 5 pixel rim.
TEST(ImageView, ButtonsTraceACanvasTapAndNoKindTakesThePointer)
{
    Assets a;
    // Each tap builds a fresh view and reports whether it lets mouse events pass through.
    auto tap = [&](WidgetType kind, QPoint at) {
        auto rec = createWidgetRecord(kind, 1);
        ImageView view(rec, a.context);
        view.resize(100, 100);
        view.tappedOnCanvas(at);
        return view.testAttribute(Qt::WA_TransparentForMouseEvents);
    };
    EXPECT_TRUE(tap(WidgetType::navButtonWidget, {50, 50}));
    EXPECT_TRUE(tap(WidgetType::navButtonWidget, {2, 50}));
    EXPECT_TRUE(tap(WidgetType::backButtonWidget, {50, 50}));
    EXPECT_TRUE(tap(WidgetType::imageWidget, {50, 50}));
    // Four taps are made but only two lines are logged. The tap at x=2, inside the rim, logs
    // nothing, and neither does the image kind.
    EXPECT_EQ(a.log.join("|"), "fwd tapped|back tapped");
}

// Values 1.0 and 2.0 pick the first and second list entries, and 2.9 drops to the second. Values
// 3, 0, -1, text and the largest double show magenta. widgetTipText becomes the view's tooltip.
TEST(DynamicImageView, ValueCountsFromOneAndAnythingElseShowsNoImage)
{
    struct Case {
        PropertyValue value;
        QRgb shown;
    } cases[] = {
        {1.0, red},     {2.0, blue},     {2.9, blue},    {3.0, magenta},
        {0.0, magenta}, {-1.0, magenta}, {"x", magenta}, {std::numeric_limits<double>::max(), magenta},
    };
    for (const auto& c : cases) {
        Assets a;
        auto rec = createWidgetRecord(WidgetType::dynamicImageWidget, 1);
        fill(rec);
        rec->properties().set("widgetDynamicImagesList",
                              makeTextList({a.dir.filePath("fwd.png"), a.dir.filePath("back.png")}));
        rec->properties().set("widgetTipText", "tip");
        std::unique_ptr<WidgetView> view(createView(rec, a.context));
        ASSERT_NE(dynamic_cast<DynamicImageView*>(view.get()), nullptr);
        rec->properties().set("widgetValue", c.value);
        a.notify();
        EXPECT_EQ(render(*view).pixel(50, 50), c.shown) << textForm(c.value).toStdString();
        EXPECT_EQ(view->toolTip(), "tip");
    }
}

// With no image list the centre shows the magenta fallback, while the edge of the wide box shows
// boxColor around the contained image.
TEST(DynamicImageView, DrawsOnABlueGreyBox)
{
    Assets a;
    auto rec = createWidgetRecord(WidgetType::dynamicImageWidget, 1);
    DynamicImageView view(rec, a.context);
    const QImage image = render(view, {200, 100});
    EXPECT_EQ(image.pixel(5, 50), DynamicImageView::boxColor);
    EXPECT_EQ(image.pixel(100, 50), magenta);
}

// encodedText keeps the whole part towards zero: 42.9 gives "42" and -3.9 gives "-3". -0.5 gives
// "0" with no minus sign, 1e20 is written out in full, and NaN gives "0".
TEST(QrCodeView, EncodesTheWholePartOfTheValue)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {42.9, "42"},        {12.7, "12"}, {-3.9, "-3"},
        {0.0, "0"},          {-0.5, "0"},  {1e20, "100000000000000000000"},
        {std::nan(""), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QrCodeView::encodedText(c.value), c.text) << c.value;
}

// The value 42.9 encodes as "42", a 21-module symbol. The centre of each module inside symbolRect
// must show the bar colour when dark and the background colour when light.
TEST(QrCodeView, DrawsEveryModuleInTheBarColourOnItsBackground)
{
    auto rec = createWidgetRecord(WidgetType::qrCodeWidget, 1);
    rec->properties().set("widgetValue", 42.9);
    rec->properties().set("widgetBarColor", Color{red});
    rec->properties().set("widgetBackgroundColor", Color{blue});
    auto context = std::make_shared<ViewContext>();
    std::unique_ptr<WidgetView> view(createView(rec, context));
    ASSERT_NE(dynamic_cast<QrCodeView*>(view.get()), nullptr);
    const QImage image = render(*view, {150, 150});
    const auto modules = QrCodeView::modules("42");
    ASSERT_EQ(modules.size(), 21u); // version 1
    // The finder pattern's corner is dark, its inner ring light.
    EXPECT_TRUE(modules[0][0]);
    EXPECT_FALSE(modules[1][1]);
    const QRectF symbol = QrCodeView::symbolRect(QRectF(0, 0, 150, 150), 21);
    const double side = symbol.width() / 21;
    int wrong = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            const QPoint centre =
                QPointF(symbol.left() + (x + 0.5) * side, symbol.top() + (y + 0.5) * side).toPoint();
            wrong += image.pixel(centre) != (modules[y][x] ? red : blue);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(image.pixel(3, 75), blue); // the quiet zone
    EXPECT_NE(image.pixel(0, 0), blue);  // the rounded corner

    // A new value draws a new symbol.
    rec->properties().set("widgetValue", 1e15);
    context->bus->notify({});
    EXPECT_NE(render(*view, {150, 150}), image);
}

TEST(QrCodeView, ModulesAreWholeDevicePixelsAndTheSymbolIsCentred)
{
    auto rec = createWidgetRecord(WidgetType::qrCodeWidget, 1);
    rec->properties().set("widgetValue", 42.0);
    rec->properties().set("widgetBarColor", Color{red});
    rec->properties().set("widgetBackgroundColor", Color{blue});
    QrCodeView view(rec, std::make_shared<ViewContext>());
    const auto modules = QrCodeView::modules("42");
    const int count = int(modules.size());
    for (QSize size : {QSize(150, 150), QSize(101, 77), QSize(173, 120), QSize(64, 64), QSize(50, 50)})
        for (qreal dpr : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(
                QStringLiteral("%1x%2 at %3").arg(size.width()).arg(size.height()).arg(dpr).toStdString());
            view.resize(size);
            // The image is sized in device pixels and tagged with the ratio, so render draws at
            // that scale.
            QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::transparent);
            view.render(&image);
            QRect dark;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == red)
                        dark |= QRect(x, y, 1, 1);
            ASSERT_FALSE(dark.isEmpty());
            // The bounding box of red pixels must be square and a multiple of the module count, so
            // each module spans a whole number of device pixels. For example, an 84-pixel box
            // gives 4 pixels per module.
            ASSERT_EQ(dark.width(), dark.height());
            ASSERT_EQ(dark.width() % count, 0) << dark.width();
            const int module = dark.width() / count;
            // Every module is whole: each pixel takes its module's colour.
            int wrong = 0;
            for (int y = 0; y < dark.height(); ++y)
                for (int x = 0; x < dark.width(); ++x)
                    wrong += image.pixel(dark.left() + x, dark.top() + y) !=
                             (modules[size_t(y / module)][size_t(x / module)] ? red : blue);
            EXPECT_EQ(wrong, 0);
            // Centred, to the pixel.
            EXPECT_LE(std::abs(dark.left() - (image.width() - 1 - dark.right())), 1);
            EXPECT_LE(std::abs(dark.top() - (image.height() - 1 - dark.bottom())), 1);
        }
}

// Renders the largest double at sizes of zero, one pixel and a narrow strip. The only requirements
// are that rendering returns and that the encoded text still gives a non-empty symbol.
TEST(QrCodeView, SurvivesHugeValuesAndTinyBoxes)
{
    auto rec = createWidgetRecord(WidgetType::qrCodeWidget, 1);
    rec->properties().set("widgetValue", std::numeric_limits<double>::max());
    QrCodeView view(rec, std::make_shared<ViewContext>());
    for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(3, 200), QSize(150, 150)})
        render(view, size);
    EXPECT_FALSE(QrCodeView::modules(QrCodeView::encodedText(std::numeric_limits<double>::max())).empty());
}

} // namespace
