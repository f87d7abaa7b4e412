/*
 * Binds the seven canvas keys on one page to designer store events, and keeps those shortcuts
 * enabled only while a form canvas under that page has the keyboard focus.
 * installCanvasKeyCommands creates one QShortcut per key. On activation it checks the focus and
 * the blocked callback again, then runCanvasCommand turns the key into a clipboard event or an
 * arrange event. keyboardTarget walks from the application focus widget down through graphics-view
 * proxies to the widget that really receives keys. A refresh closure reruns after every focus
 * change and before every ShortcutOverride, so the enabled state is current when Qt matches a key.
 */
#include "canvaskeycommands.h"

#include "formview.h"

#include "model/consolelog.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QShortcut>

namespace {
// Moves the selection by `by` along one axis: vertical puts it in the second offset, horizontal in
// the first, so Left gives offsets (-1, 0).
void nudge(DesignerStore& store, DesignerContext& context, bool vertical, double by)
{
    consoleLog((vertical ? QStringLiteral("ArrowVertical pressed!-->")
                         : QStringLiteral("ArrowHorizontal pressed!-->")) +
               doubleText(by));
    // The log line is written before this check, so a key press is logged even when nothing is
    // selected; no event is added then.
    if (!context.selectedWidgets || context.selectedWidgets->empty())
        return;
    store.add(
        ArrangeWidgetsEvent{context.selectedWidgets, vertical ? 0.0 : by, vertical ? by : 0.0, std::nullopt});
}

// A canvas sits in a graphics view's proxy: the application's focus is then
// the view, and the keys go on to the focus child of the embedded widget
// that the scene's focus item shows.
QWidget* keyboardTarget()
{
    QWidget* widget = QApplication::focusWidget();
    // Each round descends only if the widget is a focused view whose scene focus item is a proxy
    // holding a widget. The new widget is that widget's focus child, or the widget itself. The
    // depth cap of 8 bounds nested proxies.
    for (int depth = 0; widget && depth < 8; ++depth) {
        auto* view = qobject_cast<QGraphicsView*>(widget);
        QGraphicsItem* item =
            view && view->scene() && view->hasFocus() ? view->scene()->focusItem() : nullptr;
        auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item);
        if (!proxy || !proxy->widget())
            return widget;
        QWidget* inner = proxy->widget()->focusWidget();
        widget = inner ? inner : proxy->widget();
    }
    return widget;
}

bool canvasHasFocus(QWidget* page)
{
    QWidget* outer = QApplication::focusWidget();
    auto* focus = qobject_cast<FormView*>(keyboardTarget());
    // Both conditions must hold: the innermost key target is a FormView in canvas mode, and the
    // outer focus widget lies inside page. A canvas on another page therefore does not count.
    return focus && focus->mode() == FormView::Mode::canvas && outer && page->isAncestorOf(outer);
}

// Focus moves inside an embedded canvas tell the application nothing: the
// shortcuts are brought up to date again before each key is matched.
class ShortcutOverrideWatch : public QObject {
public:
    ShortcutOverrideWatch(QObject* parent, std::function<void()> refresh)
        : QObject(parent), m_refresh(std::move(refresh))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            m_refresh();
        // Returning false lets every event go on; the filter only refreshes.
        return false;
    }

private:
    std::function<void()> m_refresh;
};
} // namespace

void runCanvasCommand(CanvasCommand command, DesignerStore& store, DesignerContext& context)
{
    switch (command) {
    case CanvasCommand::copy:
        consoleLog(QStringLiteral("Ctrl+C pressed!"));
        store.add(ClipboardEvent{KeybShortcat::ctrlC});
        break;
    case CanvasCommand::paste:
        consoleLog(QStringLiteral("Ctrl+V pressed: Paste action triggered!"));
        store.add(ClipboardEvent{KeybShortcat::ctrlV});
        break;
    case CanvasCommand::remove:
        consoleLog(QStringLiteral("Del pressed!"));
        store.add(ClipboardEvent{KeybShortcat::del});
        break;
    case CanvasCommand::up:
        nudge(store, context, true, -1.0);
        break;
    case CanvasCommand::down:
        nudge(store, context, true, 1.0);
        break;
    case CanvasCommand::left:
        nudge(store, context, false, -1.0);
        break;
    case CanvasCommand::right:
        nudge(store, context, false, 1.0);
        break;
    }
}

QList<QShortcut*> installCanvasKeyCommands(QWidget* page, DesignerStore& store, DesignerContext& context,
                                           std::function<bool()> blocked)
{
    const std::pair<QKeySequence, CanvasCommand> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_C), CanvasCommand::copy},
        {QKeySequence(Qt::CTRL | Qt::Key_V), CanvasCommand::paste},
        {QKeySequence(Qt::Key_Delete), CanvasCommand::remove},
        {QKeySequence(Qt::Key_Up), CanvasCommand::up},
        {QKeySequence(Qt::Key_Down), CanvasCommand::down},
        {QKeySequence(Qt::Key_Left), CanvasCommand::left},
        {QKeySequence(Qt::Key_Right), CanvasCommand::right},
    };
    QList<QShortcut*> shortcuts;
    for (const auto& [sequence, command] : keys) {
        auto* shortcut = new QShortcut(sequence, page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Starts from the current focus; later changes are tracked by refresh.
        shortcut->setEnabled(canvasHasFocus(page));
        // A plain copy, so the lambda captures the command by value.
        const CanvasCommand c = command;
        // The focus and blocked checks run again at activation, because the enabled state may lag
        // behind. store and context are captured by reference and must outlive these shortcuts.
        QObject::connect(shortcut, &QShortcut::activated, page, [page, &store, &context, blocked, c] {
            if (!canvasHasFocus(page) || (blocked && blocked()))
                return;
            runCanvasCommand(c, store, context);
        });
        shortcuts << shortcut;
    }
    // Disabled shortcuts leave the keys to whatever has the focus.
    QPointer<QWidget> guard(page);
    // QPointers let refresh skip the page or shortcuts once they have been deleted, since refresh
    // outlives nothing but may run late.
    QList<QPointer<QShortcut>> guarded(shortcuts.begin(), shortcuts.end());
    auto refresh = [guard, guarded] {
        if (!guard)
            return;
        // setEnabled is called only when the state actually differs.
        const bool live = canvasHasFocus(guard);
        for (const auto& s : guarded)
            if (s && s->isEnabled() != live)
                s->setEnabled(live);
    };
    // page is the connection context, so the connection ends when the page is destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, page, refresh);
    // Installed on the whole application so that every ShortcutOverride is seen. The filter is
    // parented to page and goes with it.
    qApp->installEventFilter(new ShortcutOverrideWatch(page, refresh));
    return shortcuts;
}
