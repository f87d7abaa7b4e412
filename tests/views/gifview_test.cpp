#include "views/gifview.h"
#include "views/viewfactory.h"

#include "model/widgetrecords.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMovie>
#include <gtest/gtest.h>

namespace {

// The gifs the build draws, beside the test programs.
QString assetsDir()
{
    return QCoreApplication::applicationDirPath() + "/assets";
}

struct Gif {
    WidgetRecordPtr record = createWidgetRecord(WidgetType::gifWidget, 3);
    ViewContextPtr context = std::make_shared<ViewContext>();
    std::unique_ptr<GifView> view;

    explicit Gif(PropertyValue stored = 1)
    {
        context->assetsDir = assetsDir();
        record->properties().set("widgetGifControlValue", stored);
        view.reset(static_cast<GifView*>(createView(record, context)));
        view->resize(150, 100);
    }
    // A property edit as the canvas passes it on: stored first, then told.
    void edit(int id, const QString& key, PropertyValue value)
    {
        if (id == 3)
            record->properties().set(key, value);
        context->bus->notify({ViewNotice::Kind::propertyChanged, id, key, value});
    }
    bool moviePlays() const { return view->movie() && view->movie()->state() == QMovie::Running; }
};

TEST(GifView, ControlValuesDriveThePlayerOnlyWhileShown)
{
    using S = GifView::Source;
    struct Step {
        int id;
        const char* key;
        PropertyValue value;
    };
    struct Case {
        const char* name;
        PropertyValue stored;
        std::vector<Step> steps;
        bool running;
        S source;
    };
    const char* ctl = "widgetGifControlValue";
    const Case cases[] = {
        {"fresh", 1, {}, true, S::walk},
        {"opened stopped loops", 2, {}, true, S::walk},
        {"opened hidden", 3, {}, true, S::empty},
        {"stop", 1, {{3, ctl, 2}}, false, S::walk},
        {"stop then play", 1, {{3, ctl, 2}, {3, ctl, 1}}, true, S::walk},
        {"hide keeps playing", 1, {{3, ctl, 3}}, true, S::empty},
        {"stop then hide", 1, {{3, ctl, 2}, {3, ctl, 3}}, false, S::empty},
        {"hidden then play", 3, {{3, ctl, 1}}, true, S::walk},
        {"another widget", 1, {{4, ctl, 2}}, true, S::walk},
        {"another property", 1, {{3, "widgetName", 2}}, true, S::walk},
        {"a real two", 1, {{3, ctl, 2.0}}, false, S::walk},
        {"unknown value", 1, {{3, ctl, 7}}, true, S::walk},
    };
    for (const Case& c : cases) {
        Gif g(c.stored);
        for (const Step& s : c.steps)
            g.edit(s.id, s.key, s.value);
        EXPECT_EQ(g.view->isRunning(), c.running) << c.name;
        EXPECT_EQ(g.moviePlays(), c.running) << c.name;
        EXPECT_EQ(g.view->source(), c.source) << c.name;
        EXPECT_FALSE(g.view->isBroken()) << c.name;
    }
}

TEST(GifView, StopHoldsTheCurrentFrameAndTheMovieIsKeptAcrossStates)
{
    Gif g;
    QMovie* movie = g.view->movie();
    ASSERT_TRUE(movie->jumpToFrame(3));
    g.edit(3, "widgetGifControlValue", 2);
    EXPECT_EQ(movie->currentFrameNumber(), 3);
    EXPECT_EQ(movie->state(), QMovie::Paused);
    g.context->bus->notify({.kind = ViewNotice::Kind::selectionChanged});
    EXPECT_EQ(g.view->movie(), movie);
}

TEST(GifView, ShowsTheWalkingFigureTheEmptyImageOrTheChosenOne)
{
    // Drawn on a see-through image, without a window background.
    auto opaque = [](QWidget* w) {
        QImage img(w->size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        w->render(&img, {}, {}, QWidget::DrawChildren);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
        return n;
    };
    Gif g;
    EXPECT_GT(opaque(g.view.get()), 1000);
    g.edit(3, "widgetGifControlValue", 3);
    EXPECT_EQ(opaque(g.view.get()), 0);

    QFile file(assetsDir() + "/walk.gif");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Gif chosen;
    chosen.record->properties().set("widgetAnimatedImage", "/somewhere/run.gif");
    chosen.record->properties().set("widgetAnimatedMemoryImage", MemoryImage{file.readAll()});
    chosen.view->redraw();
    EXPECT_EQ(chosen.view->source(), GifView::Source::memory);
    EXPECT_FALSE(chosen.view->isBroken());
    EXPECT_TRUE(chosen.moviePlays());

    chosen.record->properties().set("widgetAnimatedMemoryImage", MemoryImage{"not a picture"});
    chosen.view->redraw();
    EXPECT_TRUE(chosen.view->isBroken());
    EXPECT_FALSE(chosen.view->grab().isNull());
}

} // namespace
