#pragma once

#include "pressgate.h"
#include "sliderscale.h"
#include "valuetip.h"
#include "widgetview.h"

#include <QColor>
#include <QFont>

// A slider painted here (QSlider holds integers only): horizontal or
// vertical, two track heights and colours, labels and ticks coloured by the
// side of the thumb. Dragging writes widgetValue into the map as it goes and
// sends one edit when the drag ends; arrow keys move it by one step.
class SliderView : public WidgetView {
    Q_OBJECT
public:
    SliderView(WidgetRecordPtr record, ViewContextPtr context, QWidget* parent = nullptr);

    bool isVertical() const { return m_look.vertical; }
    const SliderScale& scale() const { return m_look.scale; }
    double value() const { return m_look.value; }
    bool isDragging() const { return m_gate.isHeld(); }
    // Where the minimum and the maximum lie on the track, and a value's point.
    QPointF minEnd() const;
    QPointF maxEnd() const;
    QPointF pointOf(double value) const;
    // Where a press starts a drag: along the track, thumb-wide.
    bool grabsAt(const QPointF& at) const;
    struct Label {
        double value = 0.0;
        QString text;
        QRectF box;
    };
    // The labels drawn: those at the label interval that keep clear of each
    // other, the first and the last always among them.
    std::vector<Label> shownLabels() const;

    static constexpr double thumbRadius = 10.0;
    static constexpr double majorTickLength = 8.0;
    static constexpr double minorTickLength = 5.0;

protected:
    void ownPropertyChanged(const ViewNotice& notice) override;
    void refresh() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Look {
        bool vertical = false;
        SliderScale scale;
        double value = 0.0;
        bool showTicks = false, showLabels = false, tooltip = false;
        double activeHeight = 0.0, inactiveHeight = 0.0;
        QColor activeTrack, inactiveTrack, activeLabel, inactiveLabel;
        QFont font;
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    // The track's cross position and its two ends' along positions.
    double crossLine() const;
    double alongPadding() const;
    double valueAtPoint(const QPointF& at) const;
    // One change of value while dragging or stepping: logged and written.
    void changeTo(double value);
    // The value in the kind the map holds: an integer stays one while whole.
    PropertyValue valueOfStoredKind(double value) const;
    // The end of a drag or a key step: one edit to the designer.
    void finishChange();
    void showValueTip();
    Label labelAt(double value) const;
    void drawTrack(QPainter& p) const;
    void drawTicksAndLabels(QPainter& p) const;

    Look m_look;
    PressGate m_gate;
    // The value beside the thumb while it is held.
    ValueTip m_tip;
};
