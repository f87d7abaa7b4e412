/*
 * Plays an animated image through a QMovie: the record's stored bytes, a shipped walking animation
 * while no image is set, or a shipped empty image while the control value is hideValue. refresh
 * picks the source and showSource rebuilds the movie only when the source or bytes change;
 * ownPropertyChanged turns control edits into play or pause through applyController. Frames are
 * cached only within a per-view bound and a bound shared by all views, tracked in a file-wide
 * counter that each view credits back on release and destruction. Painting shows the broken
 * placeholder, a busy arc, or the current frame fitted.
 */
#include "gifview.h"

#include "imagecache.h"
#include "imagefit.h"
#include "viewvalues.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

using namespace ViewValues;

namespace {
const QString keyControl = QStringLiteral("widgetGifControlValue");

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // Same data pointer and size means the same shared storage, skipping the byte-by-byte
    // comparison; otherwise contents are compared.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Sum of m_cachedBytes over live views; only chooseCacheMode and releaseCache change it.
qint64 cachedByAllViews = 0;

// The bytes every decoded frame would take; -1 when the file does not say.
qint64 decodedBytes(QImageReader& reader)
{
    const QSize size = reader.size();
    const int frames = reader.imageCount();
    if (!size.isValid() || frames <= 0)
        return -1;
    // Four bytes per pixel per frame, widened to qint64 before multiplying. Example: 100 x 100
    // with 10 frames gives 400,000 bytes.
    return qint64(size.width()) * size.height() * 4 * frames;
}
} // namespace

qint64 GifView::cachedBytesOfAllViews()
{
    return cachedByAllViews;
}

GifView::GifView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent)
    : WidgetView(std::move(record), std::move(context), parent)
{
    setObjectName(QStringLiteral("gifView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
    listen();
}

GifView::~GifView()
{
    // The movie goes before the cache is credited back, as the movie holds the frames the
    // reservation stood for.
    m_movie.reset();
    releaseCache();
}

int GifView::controlValue() const
{
    // When wholeIn gives no value, 1 is used, so the player runs.
    return wholeIn(properties().value(keyControl), -1000, 1000).value_or(1);
}

bool GifView::isBroken() const
{
    return !m_movie || !m_movie->isValid();
}

bool GifView::isLoading() const
{
    return m_movie && m_movie->isValid() && m_movie->currentPixmap().isNull();
}

void GifView::ownPropertyChanged(const ViewNotice& n)
{
    if (n.propertyName != keyControl)
        return;
    // A value that is not a number is ignored; only 1 and 2 reach applyController, every other
    // value returns first.
    const auto v = n.value.toDouble();
    if (!v)
        return;
    // Hiding leaves the player as it was.
    if (*v == hideValue)
        return;
    if (*v == 2)
        m_running = false;
    else if (*v == 1)
        m_running = true;
    else
        return;
    applyController();
}

void GifView::refresh()
{
    const PropertyMap& map = properties();
    // The control value decides first: hideValue shows the empty image whatever image is set.
    if (controlValue() == hideValue) {
        showSource(Source::empty, {});
    } else if (text(map, QStringLiteral("widgetAnimatedImage"), QStringLiteral("none")) ==
               QLatin1String("none")) {
        showSource(Source::walk, {});
    } else {
        const PropertyValue* stored = map.find(QStringLiteral("widgetAnimatedMemoryImage"));
        const MemoryImage* image = stored ? stored->get<MemoryImage>() : nullptr;
        // A memory source without a stored MemoryImage gets empty bytes, which the movie cannot
        // decode, so the broken placeholder is drawn.
        showSource(Source::memory, image ? image->bytes : QByteArray());
    }
}

void GifView::showSource(Source source, const QByteArray& bytes)
{
    // A refresh that changes nothing keeps the current movie and its playback position.
    if (m_movie && source == m_source && sameBytes(bytes, m_bytes))
        return;
    m_source = source;
    m_bytes = bytes;
    // The movie is dropped before the buffer it reads is replaced, and this view's reservation is
    // released before chooseCacheMode so its old frames do not count against the new one.
    m_movie.reset();
    releaseCache();
    if (source == Source::memory) {
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->setData(bytes);
        m_buffer->open(QIODevice::ReadOnly);
        chooseCacheMode(m_buffer.get(), {});
        // chooseCacheMode read from the buffer, so it is rewound before the movie starts reading.
        m_buffer->seek(0);
        m_movie = std::make_unique<QMovie>(m_buffer.get());
    } else {
        m_buffer.reset();
        const QString asset =
            source == Source::empty ? QStringLiteral("emptygif.gif") : QStringLiteral("walk.gif");
        chooseCacheMode(nullptr, context().assetPath(asset));
        m_movie = std::make_unique<QMovie>(context().assetPath(asset));
    }
    // CacheAll only when chooseCacheMode reserved bytes for this movie; otherwise frames are
    // decoded as they play.
    m_movie->setCacheMode(m_cachedBytes > 0 ? QMovie::CacheAll : QMovie::CacheNone);
    connect(m_movie.get(), &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    // A GIF without a loop count plays once; the player loops it (a still
    // picture, or one that does not decode, stays as it is).
    QMovie* movie = m_movie.get();
    connect(movie, &QMovie::finished, this, [this, movie] {
        // The restart is queued so it runs after the finished signal has been handled; a
        // single-frame image is not restarted.
        if (m_running && movie->isValid() && movie->frameCount() != 1)
            QMetaObject::invokeMethod(movie, &QMovie::start, Qt::QueuedConnection);
    });
    m_movie->start();
    // start runs first, then applyController pauses the movie again when the player is stopped.
    applyController();
    update();
}

void GifView::chooseCacheMode(QIODevice* device, const QString& fileName)
{
    QImageReader reader;
    if (device)
        reader.setDevice(device);
    else
        reader.setFileName(fileName);
    const qint64 bytes = decodedBytes(reader);
    // Example: with 8 MiB per view and 32 MiB in all, four views each reserving 8 MiB fill the
    // budget and a fifth decodes frame by frame. An unknown size (-1) never caches.
    if (bytes > 0 && bytes <= cacheBoundBytes && cachedByAllViews + bytes <= allViewsCacheBoundBytes) {
        m_cachedBytes = bytes;
        cachedByAllViews += bytes;
    }
}

void GifView::releaseCache()
{
    cachedByAllViews -= m_cachedBytes;
    m_cachedBytes = 0;
}

void GifView::applyController()
{
    if (!m_movie)
        return;
    // A movie that has stopped, for example after finishing, is restarted rather than unpaused.
    if (m_movie->state() == QMovie::NotRunning && m_running)
        m_movie->start();
    else
        m_movie->setPaused(!m_running);
}

void GifView::drawBusy(QPainter& p) const
{
    // Radius at most 12 and at most a third of the shorter side; below 2 nothing is drawn.
    // Example: 30 x 60 gives 10.
    const double r = std::min(12.0, std::min(width(), height()) / 3.0);
    if (r < 2)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF2196F3), 3, Qt::SolidLine, Qt::RoundCap));
    const QRectF box(QRectF(rect()).center() - QPointF(r, r), QSizeF(2 * r, 2 * r));
    // Angles are in sixteenths of a degree: from the top, 270 degrees clockwise.
    p.drawArc(box, 90 * 16, -270 * 16);
}

void GifView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (isBroken()) {
        drawFitted(p, rect(), ImageCache::fromFile(context().assetPath(QStringLiteral("no_image.jpg"))),
                   ImageFitMode::contain);
        return;
    }
    const QPixmap frame = m_movie->currentPixmap();
    if (frame.isNull()) {
        drawBusy(p);
        return;
    }
    drawFitted(p, rect(), frame, ImageFitMode::contain);
}
