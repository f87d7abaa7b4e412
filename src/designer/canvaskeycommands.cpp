#include "canvaskeycommands.h"

#include "formview.h"

#include "model/consolelog.h"

#include <QApplication>
#include <QPointer>
#include <QShortcut>

namespace {
void nudge(DesignerStore& store, DesignerContext& context, bool vertical, double by)
{
    consoleLog((vertical ? QStringLiteral("ArrowVertical pressed!-->")
                         : QStringLiteral("ArrowHorizontal pressed!-->")) +
               doubleText(by));
    if (!context.selectedWidgets || context.selectedWidgets->empty())
        return;
    store.add(
        ArrangeWidgetsEvent{context.selectedWidgets, vertical ? 0.0 : by, vertical ? by : 0.0, std::nullopt});
}

bool canvasHasFocus(QWidget* page)
{
    auto* focus = qobject_cast<FormView*>(QApplication::focusWidget());
    return focus && focus->mode() == FormView::Mode::canvas && page->isAncestorOf(focus);
}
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
        shortcut->setEnabled(canvasHasFocus(page));
        const CanvasCommand c = command;
        QObject::connect(shortcut, &QShortcut::activated, page, [page, &store, &context, blocked, c] {
            if (!canvasHasFocus(page) || (blocked && blocked()))
                return;
            runCanvasCommand(c, store, context);
        });
        shortcuts << shortcut;
    }
    // Disabled shortcuts leave the keys to whatever has the focus.
    QPointer<QWidget> guard(page);
    QObject::connect(qApp, &QApplication::focusChanged, page, [guard, shortcuts] {
        if (!guard)
            return;
        const bool live = canvasHasFocus(guard);
        for (QShortcut* s : shortcuts)
            s->setEnabled(live);
    });
    return shortcuts;
}
