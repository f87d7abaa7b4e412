#pragma once

#include "widgetview.h"

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <vector>

class SlideController;

// A pop-up container: the listed pop-up forms stacked in its box, each out
// of sight until it slides in from the side of widgetSlideDirection; at most
// one is shown. A yellow dashed border marks the container on the canvas.
// Taps pass through to the canvas frame: the pop-ups are previews only.
class PopUpContainerView : public WidgetView {
    Q_OBJECT
public:
    PopUpContainerView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);
    ~PopUpContainerView() override;

    struct PopUp {
        QString formName;
        QPointer<QWidget> view;
        SlideController* controller = nullptr;
    };
    const std::vector<PopUp>& popUps() const { return m_popUps; }
    int shownIndex() const { return m_shown; }
    bool isSwitching() const { return m_phase != Phase::none; }
    // An empty list stops the build before its layers: no close mark then.
    bool showsCloseMark() const { return m_closeMark && !m_popUps.empty(); }
    // The offset, in fractions of a pop-up's size, a pop-up slides in from.
    static QPointF slideStartOffset(int slideDirection);
    QPointF slideOffset() const { return m_offset; }
    // Where a pop-up stands now, in the container.
    QPoint popUpPosition(std::size_t index) const;

    // The animations run on a timer; a test stops it and drives them itself.
    void setAnimationTimerEnabled(bool enabled);
    void advanceAnimations(int ms);

    static constexpr int slideMs = 500;
    static constexpr QRgb borderColor = 0xFFFFEB3B;
    static constexpr QRgb emptyFill = 0x61000000;
    static constexpr char16_t closeGlyph = 0xE5CD;
    static constexpr int closeGlyphSize = 18;
    static inline const QString emptyText = QStringLiteral("Empty PopUp List");
    static inline const QString outOfRangeText = QStringLiteral("index is not in range");

protected:
    void ownPropertyChanged(const ViewNotice& notice) override;
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Phase { none, slidingOut, slidingIn };
    class Overlay;

    int requestedValue() const;
    void buildPopUpLayers();
    void clearPopUps();
    void showRequestedAfterBuild();
    void switchPopUp();
    void afterSlideOut();
    void afterSlideIn(int index);
    void placePopUps();
    void tick();
    void runController(SlideController* controller, bool forward);

    std::vector<PopUp> m_popUps;
    QEasingCurve m_curve;
    QPointF m_offset{0, 1};
    int m_shown = 0;
    Phase m_phase = Phase::none;
    int m_slidingIn = -1;
    bool m_closeMark = false;
    QColor m_background;
    Overlay* m_overlay = nullptr;
    QTimer m_clock;
    QElapsedTimer m_elapsed;
    bool m_timerEnabled = true;
};
