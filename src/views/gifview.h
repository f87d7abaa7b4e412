#pragma once

#include "widgetview.h"

#include <QByteArray>

#include <memory>

class QBuffer;
class QMovie;

// An animated image that loops from the start when the view is made. Only
// changes of widgetGifControlValue made while it is shown drive it: 1 plays,
// 2 stops on the current frame, 3 shows the empty image (and leaves the
// player as it was).
class GifView : public WidgetView {
    Q_OBJECT
public:
    enum class Source { walk, empty, memory };

    GifView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);
    ~GifView() override;

    Source source() const { return m_source; }
    QMovie* movie() const { return m_movie.get(); }
    // The player runs (it may show the empty image meanwhile).
    bool isRunning() const { return m_running; }
    // Nothing to show yet: the busy indicator is drawn.
    bool isLoading() const;
    // The image could not be decoded: the shipped placeholder is drawn.
    bool isBroken() const;

    static constexpr int hideValue = 3;
    // Every decoded frame is kept only while they all stay under this, and
    // while all views together keep less than the second bound; any other
    // gif is decoded frame by frame as it plays (a 1920 x 1080 gif of 151
    // frames would keep 1.2 GB).
    static constexpr qint64 cacheBoundBytes = 8 << 20;
    static constexpr qint64 allViewsCacheBoundBytes = 32 << 20;
    // What the views showing gifs now keep in decoded frames.
    static qint64 cachedBytesOfAllViews();

protected:
    void ownPropertyChanged(const ViewNotice& notice) override;
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int controlValue() const;
    void showSource(Source source, const QByteArray& bytes);
    void chooseCacheMode(QIODevice* device, const QString& fileName);
    void releaseCache();
    void applyController();
    void drawBusy(QPainter& p) const;

    Source m_source = Source::walk;
    QByteArray m_bytes;
    bool m_running = true;
    // Held from the budget of all views while the movie keeps every frame.
    qint64 m_cachedBytes = 0;
    // The buffer outlives the movie that reads it.
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QMovie> m_movie;
};
