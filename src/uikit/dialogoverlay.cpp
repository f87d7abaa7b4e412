#include "dialogoverlay.h"

#include "activationkeeper.h"
#include "overlaymodality.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

// The overlay covers one window; every other window of the program (a
// floating panel) waits until it closes, as beside a modal window, and a
// click on one leaves the keys with the overlay.
class DialogOverlay::OtherWindowsBlocked {
public:
    explicit OtherWindowsBlocked(QWidget* window)
        : m_keeper([this, window](QWidget* activated) -> QWidget* {
              return m_blocked.contains(activated) ? window : nullptr;
          })
    {
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other == window || !other->isVisible() || !other->isEnabled() ||
                other->windowType() == Qt::ToolTip || holds(other, window))
                continue;
            other->setEnabled(false);
            m_blocked << other;
        }
        window->activateWindow();
    }
    ~OtherWindowsBlocked()
    {
        for (const auto& other : m_blocked)
            if (other)
                other->setEnabled(true);
    }
    OtherWindowsBlocked(const OtherWindowsBlocked&) = delete;
    OtherWindowsBlocked& operator=(const OtherWindowsBlocked&) = delete;

private:
    // A disabled window disables the windows it holds too (a modal dialog
    // over it, which the overlay covers).
    static bool holds(const QWidget* other, const QWidget* window)
    {
        for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
            if (w == other)
                return true;
        return false;
    }
    QList<QPointer<QWidget>> m_blocked;
    ActivationKeeper m_keeper;
};

namespace {

// Below this the panel's controls would be squeezed: it scrolls instead.
QSize leastSize(const QWidget* panel)
{
    return panel->minimumSizeHint().expandedTo(panel->minimumSize()).boundedTo(panel->maximumSize());
}

// A panel's own size counts only where it set one before the overlay took it:
// one never shown keeps the toolkit's default (100 x 30, or 640 x 480).
QSize wantedSize(const QWidget* panel, QSize ownSize)
{
    return panel->sizeHint().expandedTo(ownSize).expandedTo(leastSize(panel)).boundedTo(panel->maximumSize());
}

} // namespace

DialogOverlay::DialogOverlay(QWidget* host, QWidget* panel, Outside outside)
    : QWidget(host->window()), m_panel(panel), m_outside(outside),
      m_vertical(new QScrollBar(Qt::Vertical, this)), m_horizontal(new QScrollBar(Qt::Horizontal, this))
{
    m_previousFocus = QApplication::focusWidget();
    setAttribute(Qt::WA_NoMousePropagation);
    m_blocked = std::make_unique<OtherWindowsBlocked>(parentWidget());
    if (m_panel->testAttribute(Qt::WA_Resized))
        m_ownSize = m_panel->size();
    m_panel->setParent(this);
    // From here on the window beneath takes no input.
    OverlayModality::enter(this);
    // A panel that moves itself (an entrance) leaves its edge behind otherwise.
    m_panel->installEventFilter(this);
    for (QScrollBar* bar : {m_vertical, m_horizontal}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setAccessibleName(bar == m_vertical ? QStringLiteral("Scroll the dialog up and down")
                                                 : QStringLiteral("Scroll the dialog sideways"));
        connect(bar, &QScrollBar::valueChanged, this, &DialogOverlay::placePanel);
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
    parentWidget()->installEventFilter(this);
    fitToHost();
    show();
    raise();
    m_panel->show();
    // Shown, its style is applied and its layout run: the size it asks for now holds.
    fitToHost();
    QTimer::singleShot(0, this, &DialogOverlay::fitToHost);
    // The focus moves in, so that keys go to the panel and not to the window below.
    m_panel->setFocus(Qt::PopupFocusReason);
    const QList<QWidget*> chain = panelFocusChain();
    if (!chain.isEmpty())
        chain.first()->setFocus(Qt::PopupFocusReason);
}

DialogOverlay::~DialogOverlay()
{
    // Nothing calls back into an overlay half gone while its children go.
    disconnect(qApp, nullptr, this, nullptr);
    if (!m_dismissed) // the panel is still a child, still alive
        m_panel->removeEventFilter(this);
    OverlayModality::leave(this);
}

void DialogOverlay::dismiss()
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    disconnect(qApp, nullptr, this, nullptr);
    m_panel->removeEventFilter(this);
    OverlayModality::leave(this);
    m_blocked.reset();
    hide();
    giveFocusBack();
    emit dismissed();
    deleteLater();
}

void DialogOverlay::giveFocusBack()
{
    // A panel beneath takes the keys back on the control that had them;
    // without one, whatever had them before this overlay opened.
    if (DialogOverlay* beneath = OverlayModality::topOver(parentWidget())) {
        if (QWidget* target = beneath->focusTarget())
            target->setFocus(Qt::PopupFocusReason);
        return;
    }
    if (m_previousFocus && !OverlayModality::blocks(m_previousFocus))
        m_previousFocus->setFocus(Qt::PopupFocusReason);
}

QWidget* DialogOverlay::focusTarget() const
{
    if (m_lastFocus && m_lastFocus->isVisible() && m_lastFocus->isEnabled())
        return m_lastFocus;
    const QList<QWidget*> chain = panelFocusChain();
    return chain.isEmpty() ? m_panel : chain.first();
}

void DialogOverlay::followFocus(QWidget* focused)
{
    // Only where the keys really went: a panel beneath an open one takes none.
    if (m_dismissed || !focused || !m_panel->isAncestorOf(focused) || OverlayModality::blocks(focused) ||
        QApplication::focusWidget() != focused)
        return;
    m_lastFocus = focused;
    scrollToFocus(focused);
}

QWidget* DialogOverlay::coveredWindow(QWidget* host)
{
    QWidget* window = host ? host->window() : nullptr;
    // A floating panel is too small to hold the dialog: it covers the window
    // the panel belongs to.
    while (qobject_cast<QDockWidget*>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    QWidget* modal = QApplication::activeModalWidget();
    if (window && modal && modal != window && modal->isVisible())
        window = modal;
    // Over a window not shown, nothing could be seen: the dialog is a window of its own.
    return window && window->isVisible() ? window : nullptr;
}

void DialogOverlay::makePanel(QDialog& dialog)
{
    dialog.setWindowFlags(Qt::Widget);
    // As a child it paints no background of its own unless told to.
    dialog.setAutoFillBackground(true);
}

DialogOverlay* DialogOverlay::openDialog(QDialog* dialog, QWidget* host, Outside outside,
                                         std::optional<QPoint> globalTopLeft)
{
    QWidget* window = coveredWindow(host);
    if (!window) {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        return nullptr;
    }
    makePanel(*dialog);
    auto* overlay = new DialogOverlay(window, dialog, outside);
    overlay->setAnchor(globalTopLeft);
    QPointer<QDialog> panel(dialog);
    // Hidden with the overlay, the dialog is not yet done: it is rejected.
    connect(overlay, &DialogOverlay::dismissed, dialog, [panel] {
        if (panel && !panel->isHidden())
            panel->reject();
    });
    connect(dialog, &QDialog::finished, overlay, &DialogOverlay::dismiss);
    return overlay;
}

int DialogOverlay::execDialog(QDialog& dialog, QWidget* host, Outside outside,
                              std::optional<QPoint> globalTopLeft)
{
    QWidget* window = coveredWindow(host);
    if (!window)
        return dialog.exec();
    makePanel(dialog);
    QPointer<DialogOverlay> overlay = new DialogOverlay(window, &dialog, outside);
    overlay->setAnchor(globalTopLeft);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    // The dialog leaves the overlay the moment it is dismissed: the overlay
    // deletes its children when it goes, and the dialog is the caller's.
    auto takeBack = [&dialog] {
        const bool open = dialog.isVisible();
        dialog.hide();
        dialog.setParent(nullptr);
        if (open)
            dialog.reject();
    };
    QObject::connect(overlay, &DialogOverlay::dismissed, &dialog, takeBack);
    QObject::connect(overlay, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (dialog.isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (overlay)
        overlay->dismiss();
    if (dialog.parentWidget())
        takeBack();
    return dialog.result();
}

bool DialogOverlay::event(QEvent* event)
{
    // The panel's layout asks again whenever what it holds changes size.
    if (event->type() == QEvent::LayoutRequest)
        fitToHost();
    return QWidget::event(event);
}

bool DialogOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToHost();
    if (watched == m_panel && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        update();
    return QWidget::eventFilter(watched, event);
}

void DialogOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
    // The panel's edge, so that a panel as dark as the window stands out.
    painter.setPen(QPen(QColor(0xFF9E9E9E), 1));
    painter.drawRect(m_panel->geometry().adjusted(-1, -1, 0, 0));
}

void DialogOverlay::mousePressEvent(QMouseEvent* event)
{
    if (m_outside == Outside::dismisses && !m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void DialogOverlay::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = m_vertical->isVisible() ? m_vertical : m_horizontal;
    if (bar->isVisible())
        QApplication::sendEvent(bar, event);
    event->accept();
}

void DialogOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_outside == Outside::dismisses) {
        dismiss();
        return;
    }
    event->accept(); // nothing typed here reaches the window below
}

bool DialogOverlay::focusNextPrevChild(bool next)
{
    const QList<QWidget*> chain = panelFocusChain();
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    qsizetype to = 0;
    if (at < 0)
        to = next ? 0 : chain.size() - 1;
    else
        to = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QList<QWidget*> DialogOverlay::panelFocusChain() const
{
    QList<QWidget*> chain;
    QWidget* w = m_panel->nextInFocusChain();
    for (int guard = 0; w && w != m_panel && guard < 10000; ++guard, w = w->nextInFocusChain()) {
        if (m_panel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(m_panel) &&
            w->isEnabled() && !w->focusProxy())
            chain << w;
    }
    return chain;
}

void DialogOverlay::setAnchor(std::optional<QPoint> globalTopLeft)
{
    m_anchor = globalTopLeft;
    fitToHost();
}

void DialogOverlay::fitToHost()
{
    if (m_fitting || m_dismissed)
        return;
    m_fitting = true;
    setGeometry(parentWidget()->rect());
    m_panel->ensurePolished();
    const QSize least = leastSize(m_panel);
    QSize size = wantedSize(m_panel, m_ownSize).boundedTo(this->size()).expandedTo(least);
    if (m_panel->hasHeightForWidth())
        size.setHeight(std::max(size.height(), m_panel->heightForWidth(size.width())));
    m_panelSize = size;
    placePanel();
    m_fitting = false;
}

void DialogOverlay::placePanel()
{
    // A bar is needed where the panel is larger than the window; one bar may
    // take the room that makes the other needed too.
    const int barWidth = m_vertical->sizeHint().width();
    const int barHeight = m_horizontal->sizeHint().height();
    bool vertical = m_panelSize.height() > height();
    bool horizontal = m_panelSize.width() > width() - (vertical ? barWidth : 0);
    vertical = m_panelSize.height() > height() - (horizontal ? barHeight : 0);
    const QSize room(width() - (vertical ? barWidth : 0), height() - (horizontal ? barHeight : 0));
    const auto setBar = [](QScrollBar* bar, bool shown, int content, int visible, QRect at) {
        const QSignalBlocker block(bar);
        bar->setRange(0, shown ? content - visible : 0);
        bar->setPageStep(visible);
        bar->setSingleStep(20);
        bar->setGeometry(at);
        bar->setVisible(shown);
        if (shown)
            bar->raise();
    };
    setBar(m_vertical, vertical, m_panelSize.height(), room.height(),
           QRect(room.width(), 0, barWidth, room.height()));
    setBar(m_horizontal, horizontal, m_panelSize.width(), room.width(),
           QRect(0, room.height(), room.width(), barHeight));

    QPoint at((room.width() - m_panelSize.width()) / 2, (room.height() - m_panelSize.height()) / 2);
    if (m_anchor) {
        const QPoint wanted = mapFromGlobal(*m_anchor);
        at = QPoint(std::clamp(wanted.x(), 0, std::max(0, room.width() - m_panelSize.width())),
                    std::clamp(wanted.y(), 0, std::max(0, room.height() - m_panelSize.height())));
    }
    if (horizontal)
        at.setX(-m_horizontal->value());
    if (vertical)
        at.setY(-m_vertical->value());
    // Only a change is applied: a panel that moves itself (an entrance) is
    // left alone while its place stays the same.
    const QRect placed(at, m_panelSize);
    if (placed != m_placed) {
        m_placed = placed;
        m_panel->setGeometry(placed);
    }
    update();
}

void DialogOverlay::scrollToFocus(QWidget* focused)
{
    // Only a panel still held here: a dismissed one is the caller's again.
    if (m_dismissed || !focused || !isAncestorOf(focused) || !m_panel->isAncestorOf(focused))
        return;
    const QRect shown(focused->mapTo(this, QPoint(0, 0)), focused->size());
    const auto follow = [](QScrollBar* bar, int start, int length, int visible) {
        if (!bar->isVisible())
            return;
        if (start < 0)
            bar->setValue(bar->value() + start);
        else if (start + length > visible)
            bar->setValue(bar->value() + std::min(start, start + length - visible));
    };
    follow(m_vertical, shown.top(), shown.height(), m_vertical->height());
    follow(m_horizontal, shown.left(), shown.width(), m_horizontal->width());
}
