#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The press rule for a view built of child widgets: a press in the view's
// rim (PressGate::rim) or on a part that does nothing in the designer (a
// chart's plot, a journal's grid) passes on to what holds the view, the
// canvas frame that selects and drags the widget, and so do its moves and
// its release. Hover moves still reach the parts (tooltips). Parts added
// later are watched as well.
class PressRim : public QObject {
    Q_OBJECT
public:
    // Watches every part of the view; owned by the view.
    PressRim(QWidget* view, QList<QWidget*> passiveParts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* part);
    bool passesPress(QWidget* receiver, const QPoint& local) const;
    bool isPassive(const QWidget* part) const;

    QWidget* m_view;
    QList<QPointer<QWidget>> m_passive;
    // The press being passed on, with its moves and release.
    bool m_passing = false;
};
