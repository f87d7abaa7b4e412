/*
 * A stacked widget whose switchTo() slides the target page in from the right or the left over the
 * current page, and only at the end of the slide makes it current and emits finished. m_asking
 * names the one page whose minimum size the layout sees: expect() sets it ahead of a switch, and
 * the currentChanged handler sets it once a page is current. At most one slide runs at a time,
 * because a new switchTo() first stops and releases the running animation.
 */
#include "pageswitcher.h"

#include <QEasingCurve>
#include <QPropertyAnimation>

PageSwitcher::PageSwitcher(QWidget* parent) : QStackedWidget(parent)
{
    // currentChanged fires for every setCurrentIndex, whether it comes from switchTo or from
    // elsewhere, so the page in front always becomes the one asking for room; updateGeometry makes
    // the layout read minimumSizeHint again.
    connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
        m_asking = index;
        updateGeometry();
    });
}

void PageSwitcher::expect(int index)
{
    // An index out of range, or the page already asking, leaves the geometry alone.
    if (index < 0 || index >= count() || index == m_asking)
        return;
    m_asking = index;
    updateGeometry();
}

QSize PageSwitcher::minimumSizeHint() const
{
    // Before any page is current m_asking is -1, widget() gives null, and the base class hint
    // applies.
    QWidget* page = widget(m_asking);
    // expandedTo lets a minimum size set on the page itself win over a smaller hint.
    return page ? page->minimumSizeHint().expandedTo(page->minimumSize()) : QStackedWidget::minimumSizeHint();
}

bool PageSwitcher::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void PageSwitcher::switchTo(int index)
{
    if (index < 0 || index >= count())
        return;
    // A running slide is stopped and released first, so that two animations never move pages at
    // once; deleteLater defers the deletion to the event loop.
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    QWidget* from = currentWidget();
    QWidget* to = widget(index);
    // The page is switched at once, and finished is emitted before switchTo returns, when the
    // target is already in front, the duration is zero or negative, or the widget is not shown.
    if (from == to || m_duration <= 0 || !isVisible()) {
        setCurrentIndex(index);
        emit finished(index);
        return;
    }
    // A higher index enters from the right and a lower one from the left: with width 800, going
    // from page 0 to page 1 starts the page at x = 800 and moves it to x = 0.
    const int direction = index > currentIndex() ? 1 : -1;
    to->setGeometry(rect().translated(direction * width(), 0));
    // The page is not current yet, so it has to be shown by hand; raise puts it above the current
    // page for the slide.
    to->show();
    to->raise();
    m_animation = new QPropertyAnimation(to, "pos", this);
    m_animation->setDuration(m_duration);
    m_animation->setStartValue(QPoint(direction * width(), 0));
    m_animation->setEndValue(QPoint(0, 0));
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    m_animation->setEasingCurve(curve);
    // currentWidget stays the old page during the slide; the captured index becomes current only
    // here, and only then is finished emitted.
    connect(m_animation, &QPropertyAnimation::finished, this, [this, index] {
        setCurrentIndex(index);
        m_animation->deleteLater();
        m_animation = nullptr;
        emit finished(index);
    });
    m_animation->start();
}
