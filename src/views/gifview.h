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

protected:
    void ownPropertyChanged(const ViewNotice& notice) override;
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int controlValue() const;
    void showSource(Source source, const QByteArray& bytes);
    void applyController();
    void drawBusy(QPainter& p) const;

    Source m_source = Source::walk;
    QByteArray m_bytes;
    bool m_running = true;
    // The buffer outlives the movie that reads it.
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QMovie> m_movie;
};
