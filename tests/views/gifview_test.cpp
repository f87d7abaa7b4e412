/*
 * Tests GifView, which plays a gif from the assets folder or from bytes stored in the record. The
 * Gif fixture builds a view for a record with id 3 and a given widgetGifControlValue. Its edit
 * method stores a value first and then notifies the context's bus, as the canvas does. An edit to
 * 2 is expected to stop the movie on its current frame, while a record opened with 2 still plays.
 * Value 3 shows the empty image and leaves the running state as it was. Chosen bytes replace the
 * source, undecodable bytes mark the view broken, and a byte bound shared by all views decides
 * which views cache decoded frames.
 */
#include "views/gifview.h"
#include "views/viewfactory.h"

#include "model/widgetrecords.h"

#include "support/gifbytes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The gifs the build draws, beside the test programs.
QString assetsDir()
{
    // The tests read walk.gif from here, so the build has to place the assets folder next to the
    // test program.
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
        // Only the fixture's own record, id 3, is changed. A notice with another id stands for
        // another widget's edit, which the view must ignore.
        if (id == 3)
            record->properties().set(key, value);
        context->bus->notify({ViewNotice::Kind::propertyChanged, id, key, value});
    }
    bool moviePlays() const { return view->movie() && view->movie()->state() == QMovie::Running; }
    // The chosen file's bytes, as the properties panel stores them.
    void choose(const QByteArray& bytes)
    {
        // The path is never read. The view is expected to decode the MemoryImage bytes, and
        // source() then reports memory.
        record->properties().set("widgetAnimatedImage", "/somewhere/chosen.gif");
        record->properties().set("widgetAnimatedMemoryImage", MemoryImage{bytes});
        view->redraw();
    }
};

// The frames a movie shows while the event loop runs, until it has shown
// `wanted` of them (or a generous wait for a busy machine runs out).
QList<int> framesShown(QMovie* movie, int wanted)
{
    QSignalSpy spy(movie, &QMovie::frameChanged);
    // The wait is capped at 400 waits of 50 ms, about 20 seconds, and fewer frames are returned if
    // the movie stalls, so callers check the count.
    for (int i = 0; i < 400 && spy.size() < wanted; ++i)
        spy.wait(50);
    QList<int> frames;
    for (const auto& args : spy)
        frames << args.at(0).toInt();
    return frames;
}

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
    // Only an edit with id 3 and key widgetGifControlValue counts. A double 2.0 acts like 2, an
    // unknown 7 leaves the movie playing, and 3 switches the source to empty without changing
    // whether it runs.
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
    // Jumping to frame 3 first lets the test check that stop holds that frame rather than
    // rewinding. The selection notice afterwards must not replace the movie object.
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
        // Rendering into a transparent image counts only the pixels the view paints, and the empty
        // source paints none.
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

    // Bytes that are not a gif make the view broken, yet it must still grab to a non-null image.
    chosen.record->properties().set("widgetAnimatedMemoryImage", MemoryImage{"not a picture"});
    chosen.view->redraw();
    EXPECT_TRUE(chosen.view->isBroken());
    EXPECT_FALSE(chosen.view->grab().isNull());
}

TEST(GifView, TheHandMadeGifDecodesToWholeScreenFrames)
{
    // GifBytes::animated builds a 1920x1080 gif of 151 frames in under 64 KB. Qt's reader must
    // report that size and frame count with a loop count of -1, which Qt uses for endless looping.
    // The first frame must be black and the second not.
    QByteArray bytes = GifBytes::animated(1920, 1080, 151);
    EXPECT_LT(bytes.size(), 64 * 1024);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer, "gif");
    EXPECT_EQ(reader.size(), QSize(1920, 1080));
    EXPECT_EQ(reader.imageCount(), 151);
    EXPECT_EQ(reader.loopCount(), -1);
    const QImage first = reader.read();
    ASSERT_EQ(first.size(), QSize(1920, 1080));
    EXPECT_EQ(first.pixel(1000, 500), qRgb(0, 0, 0));
    const QImage second = reader.read();
    ASSERT_EQ(second.size(), QSize(1920, 1080));
    EXPECT_NE(second.pixel(5, 5), qRgb(0, 0, 0));
}

// A large gif is decoded as it plays instead of keeping every frame; a small
// one keeps its frames; and all views together keep a bounded amount.
TEST(GifView, KeepsOnlyABoundedAmountOfDecodedFrames)
{
    // A whole-screen gif of 151 frames is expected to get CacheNone and to add nothing to the
    // shared cached byte total.
    Gif large;
    large.choose(GifBytes::animated(1920, 1080, 151));
    ASSERT_EQ(large.view->source(), GifView::Source::memory);
    ASSERT_FALSE(large.view->isBroken());
    EXPECT_EQ(large.view->movie()->cacheMode(), QMovie::CacheNone);
    EXPECT_EQ(GifView::cachedBytesOfAllViews(), 0);

    Gif walk;
    EXPECT_EQ(walk.view->movie()->cacheMode(), QMovie::CacheAll);
    EXPECT_GT(GifView::cachedBytesOfAllViews(), 0);

    // 2 MB of frames each: a few views keep theirs, the others decode.
    const QByteArray medium = GifBytes::animated(512, 256, 4);
    std::vector<std::unique_ptr<Gif>> many;
    int caching = 0;
    // Forty views share the same bytes. Some of them, but not all, may get CacheAll, and their sum
    // must stay within allViewsCacheBoundBytes. Deleting them and the walk view must bring the
    // total back to zero, so each view releases its share when it is destroyed.
    for (int i = 0; i < 40; ++i) {
        many.push_back(std::make_unique<Gif>());
        many.back()->choose(medium);
        caching += many.back()->view->movie()->cacheMode() == QMovie::CacheAll ? 1 : 0;
    }
    EXPECT_GT(caching, 0);
    EXPECT_LT(caching, 40);
    EXPECT_LE(GifView::cachedBytesOfAllViews(), GifView::allViewsCacheBoundBytes);
    many.clear();
    walk.view.reset();
    EXPECT_EQ(GifView::cachedBytesOfAllViews(), 0);
}

// Waits for two full laps plus one frame, so that the frame after the last one can be checked to
// be 0. With 4 frames, for example, it waits for 9 frameChanged signals, finds frame 3 and expects
// frame 0 next. It then checks that stop holds a frame for 100 ms and that play resumes.
void playsLoopsAndStops(const QByteArray& bytes, int frames)
{
    Gif g;
    g.choose(bytes);
    QMovie* movie = g.view->movie();
    ASSERT_EQ(movie->cacheMode(), QMovie::CacheNone);
    ASSERT_TRUE(g.moviePlays());
    const QList<int> shown = framesShown(movie, 2 * frames + 1);
    ASSERT_GE(shown.size(), 2 * frames + 1) << "the animation stalled";
    const int wrap = int(shown.indexOf(frames - 1));
    ASSERT_GE(wrap, 0);
    ASSERT_LT(wrap + 1, shown.size());
    EXPECT_EQ(shown[wrap + 1], 0) << "after the last frame comes the first";
    EXPECT_EQ(g.view->grab().toImage().size(), g.view->size());

    g.edit(3, "widgetGifControlValue", 2);
    EXPECT_EQ(movie->state(), QMovie::Paused);
    const int held = movie->currentFrameNumber();
    QTest::qWait(100);
    EXPECT_EQ(movie->currentFrameNumber(), held);
    g.edit(3, "widgetGifControlValue", 1);
    EXPECT_TRUE(g.moviePlays());
    EXPECT_FALSE(framesShown(movie, 1).isEmpty());
}

// Decoded on the fly, the gif still plays through, starts again (with its own
// loop count or without one), and stops and plays on the control value.
TEST(GifView, ALargeGifStillLoopsAndStops)
{
    for (const bool ownLoop : {true, false}) {
        SCOPED_TRACE(ownLoop ? "loops for ever" : "no loop count");
        // Runs once with the gif's own loop count and once without it, with four frames both
        // times.
        playsLoopsAndStops(GifBytes::animated(1920, 1080, 4, 2, ownLoop), 4);
    }
}

} // namespace
