/*
 * Checks that pop-ups opened by views on the zoomed canvas work for the user. The pop-ups covered
 * are the object table's cell dialog, the dropdown menu, the date and time pickers, the journal
 * filter list and the navigation list's dialogs. They show either as top-level windows owned by
 * the host, or as dialogs laid over the host, never inside the graphics scene. Each test places
 * widgets and then, for each zoom, zooms about the opener's form point. It clicks through the
 * screen where the viewer shows that point and checks placement, the stored properties or log, and
 * the scroll position. Posted deferred deletes are run at the end of each iteration, so a dialog
 * closed with deleteLater is gone before the next one opens.
 */
#include "viewerfixture.h"

#include "model/chartwidgets.h"
#include "views/cartesianchartview.h"
#include "views/dropdownlistview.h"
#include "views/editabletextview.h"
#include "views/journalfilterbox.h"
#include "views/journaltableview.h"
#include "views/navscrolllists.h"
#include "views/navscrollview.h"
#include "views/objecttablearrays.h"
#include "views/objecttableview.h"
#include "views/periodbuttonrow.h"

#include <QDialogButtonBox>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "uikit/swiperow.h"

namespace {

// Half, unit and double zoom, so every test sees the form shrunk, unscaled and enlarged.
const double zooms[] = {0.5, 1.0, 2.0};

// Every pop-up of a view on the zoomed canvas is a window of its own beside
// the viewer, and the user's clicks and keys reach it through the screen.
class ViewPopups : public ViewerFixture {
protected:
    // The scroll bars' values as a point: an equal value before and after a pop-up's clicks proves
    // none of them panned the viewer.
    QPoint scrolled() const
    {
        return {body->horizontalScrollBar()->value(), body->verticalScrollBar()->value()};
    }
    // Zoomed about a point of the form, which stays in sight.
    void zoomAt(double zoom, QPointF formPoint)
    {
        // Reset first, so each zoom starts from the same view instead of compounding the previous
        // iteration's zoom and scroll; setZoom is then anchored at the viewport pixel where
        // formPoint shows.
        body->resetView();
        body->setZoom(zoom, body->viewportPointOf(formPoint));
    }
    static QPointF formPointOf(const QWidget* inside, QPoint local, const FormView* canvas)
    {
        // The widget must lie inside canvas for mapTo; canvas coordinates are taken as form
        // coordinates throughout.
        return inside->mapTo(canvas, local);
    }
    // A window outside the scene, owned by the window around the viewer.
    void expectOwnWindow(const QWidget* window)
    {
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        // No proxy widget means the pop-up was not embedded in the graphics scene, where the zoom
        // would scale it.
        EXPECT_EQ(window->graphicsProxyWidget(), nullptr);
        // window()->parentWidget() finds the owner of the pop-up's top-level window; here it must
        // be the host.
        EXPECT_EQ(window->window()->parentWidget(), host);
        ASSERT_TRUE(window->windowHandle());
        // The frame, not just the client area, must fit the screen's available area; on failure
        // the frame's position and size are printed.
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    }
    // A dialog in an overlay over the window around the viewer, outside the scene.
    void expectInOverlay(const QWidget* dialog)
    {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isWindow());
        EXPECT_EQ(dialog->graphicsProxyWidget(), nullptr);
        EXPECT_EQ(dialog->window(), host);
        // The overlay dialog's screen rect must lie wholly within the host's, so none of it is
        // clipped away.
        EXPECT_TRUE(onScreen(host).contains(onScreen(dialog)));
    }
    // Position from mapToGlobal plus the widget's size, so this covers the client area without any
    // window frame.
    static QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }
    // The visible dialog of that title inside a window.
    static QDialog* overlayDialog(const QString& title)
    {
        // The first visible, non-window dialog whose title matches exactly; null when none shows
        // yet, which the polling test relies on.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<QDialog*>(w);
                d && !d->isWindow() && d->isVisible() && d->windowTitle() == title)
                return d;
        return nullptr;
    }
    // A point of the window around the viewer away from the panel.
    QPoint awayFrom(const QRect& panel) const
    {
        // Inset by 8 pixels so the chosen point lies within the host and not on its border. The
        // corners are tried in turn and the first one outside the panel is taken; bottom-left is
        // the fallback.
        const QRect window = onScreen(host).adjusted(8, 8, -8, -8);
        for (QPoint p : {window.bottomLeft(), window.bottomRight(), window.topRight(), window.topLeft()})
            if (!panel.contains(p))
                return p;
        return window.bottomLeft();
    }
    // Where a panel asked to stand at `corner` stands: inside the window.
    QPoint keptInside(QPoint corner, QSize size) const
    {
        const QRect window = onScreen(host);
        // right() is left() + width() - 1, hence the + 1. With the host at x 0 and 800 wide,
        // right() is 799, so a 300-wide panel asked for at x 650 stands at x 500.
        return {std::clamp(corner.x(), window.left(), window.right() + 1 - size.width()),
                std::clamp(corner.y(), window.top(), window.bottom() + 1 - size.height())};
    }
    QDialog* onlyDialog(const QString& title)
    {
        // Only top-level dialogs are scanned, so this finds pickers that are their own windows,
        // not overlay dialogs.
        QDialog* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == title)
                found = found ? nullptr : d;
        return found;
    }
    void clickDialogButton(QDialog* dialog, QDialogButtonBox::StandardButton which)
    {
        auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(box);
        // Clicking through the screen, rather than calling click(), checks that the button is
        // reachable where the window shows it.
        clickOnScreen(box->button(which));
    }
    int editsOf(const char* key) const
    {
        // Counts property-change states for one property name; callers clear states before the
        // action, so the count belongs to that action alone.
        int n = 0;
        for (const auto& s : states)
            if (auto* edit = std::get_if<WidgetPropertyChangedState>(s.get()))
                n += edit->propertyName == QLatin1String(key) ? 1 : 0;
        return n;
    }
    void typeOnScreen(QWindow* window, const char* text)
    {
        // Each character goes as a key click to the window, so it reaches whichever widget holds
        // the focus, as typing would.
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window, *c);
        flush();
    }
};

TEST_F(ViewPopups, TheCellDialogTakesClicksAndKeysAtEveryZoom)
{
    auto table = addWidget(WidgetType::objectTableWidget);
    place(table, 40, 40, 600, 400);
    auto* view = static_cast<ObjectTableView*>(canvas->viewOf(table->id()));
    ASSERT_TRUE(view);
    const QString aliases = QStringLiteral("widgetCellAliasesArray");
    for (double zoom : zooms) {
        SCOPED_TRACE(zoom);
        // cellRect is in the grid viewport's coordinates, so the cell centre is mapped to the form
        // before zooming about it.
        const QRect cell = view->grid()->cellRect(0, 0).toRect();
        const QPointF cellMiddle = formPointOf(view->grid()->viewport(), cell.center(), canvas);
        zoomAt(zoom, cellMiddle);
        const QPoint before = scrolled();
        clickOnScreen(screenPointOf(cellMiddle));
        QPointer<CellClickSettingsDialog> dialog = view->cellDialog();
        ASSERT_TRUE(dialog);
        expectInOverlay(dialog);
        // Keys go to the active window's focus widget, so the dialog's window must be active
        // before typing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, 30000));
        // Placed over the tapped cell.
        const QRect cellOnScreen(
            screenPointOf(formPointOf(view->grid()->viewport(), cell.topLeft(), canvas)),
            screenPointOf(formPointOf(view->grid()->viewport(), cell.bottomRight(), canvas)));
        // Intersecting, not containing, since the dialog may be shifted to stay inside the host.
        EXPECT_TRUE(onScreen(dialog).intersects(cellOnScreen));

        // The alias field takes the focus and the keys.
        clickOnScreen(dialog->aliasField());
        EXPECT_TRUE(dialog->aliasField()->hasFocus());
        // Cleared first, so the field holds exactly the typed text.
        dialog->aliasField()->clear();
        typeOnScreen(dialog->window()->windowHandle(), "tank");
        EXPECT_EQ(dialog->aliasField()->text(), "tank");

        // The chooser opens its list, and a click on an entry chooses it.
        clickOnScreen(dialog->chooser());
        QListView* list = qobject_cast<QListView*>(dialog->chooser()->view());
        ASSERT_TRUE(list);
        ASSERT_TRUE(list->isVisible());
        // The row of "none" as the chooser lists it, found by its text rather than a fixed index.
        const QModelIndex none = list->model()->index(dialog->chooser()->findText("none"), 0);
        clickOnScreen(list->viewport()->mapToGlobal(list->visualRect(none).center()));
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(dialog->chooser()->currentText(), "none");

        // A drag over the dialog is no pan of the canvas; Close closes.
        clickOnScreen(dialog->findChild<QLabel*>(), {40, 30});
        auto* close = dialog->findChild<QPushButton*>("cellClose");
        ASSERT_TRUE(close);
        clickOnScreen(close);
        EXPECT_TRUE(!dialog || !dialog->isVisible());
        EXPECT_EQ(scrolled(), before);
        // The alias is kept in the table's widgetCellAliasesArray property at row 0, column 0.
        const PropertyValue* alias =
            ObjectTableArrays::cellEntry(table->child()->properties(), aliases, 0, 0);
        ASSERT_TRUE(alias);
        EXPECT_EQ(alias->text(), "tank");
        // Runs pending deleteLater calls, so the closed dialog is destroyed and the QPointer is
        // cleared before the next zoom.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Escape and Return close it as well.
    body->resetView();
    // Cell (1, 0) at the reset view; each key opens the dialog afresh and must close it.
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        clickOnScreen(screenPointOf(
            formPointOf(view->grid()->viewport(), view->grid()->cellRect(1, 0).center().toPoint(), canvas)));
        QPointer<CellClickSettingsDialog> dialog = view->cellDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog, 30000));
        // The key goes to the window that holds the overlay dialog, where the dialog has the
        // focus.
        QTest::keyClick(dialog->window()->windowHandle(), Qt::Key(key));
        flush();
        EXPECT_TRUE(!dialog || !dialog->isVisible()) << key;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ViewPopups, AClickOnADropdownEntryPicksItAndSendsOneEdit)
{
    auto dropdown = addWidget(WidgetType::dropdownListWidget);
    dropdown->child()->properties().set("widgetItemsList", makeTextList({"a", "b", "c"}));
    place(dropdown, 100, 100, 200, 50);
    auto* view = static_cast<DropdownListView*>(canvas->viewOf(dropdown->id()));
    ASSERT_TRUE(view);
    // pick runs 1, 2, 3 over the three zooms (0 % 3 + 1 = 1, then 2, then 3), so each zoom chooses
    // an entry other than the previous one and makes a real edit.
    int pick = 0;
    for (double zoom : zooms) {
        SCOPED_TRACE(zoom);
        QToolButton* button = view->menuButton();
        const QPointF buttonMiddle = formPointOf(button, button->rect().center(), canvas);
        zoomAt(zoom, buttonMiddle);
        const QPoint before = scrolled();
        // Cleared so editsOf counts only the edits this pick makes.
        states.clear();
        // A menu running a loop of its own would wait here for ever.
        QTimer guard;
        guard.setSingleShot(true);
        // If the click enters a menu's own event loop and it never returns, the timer closes the
        // active popup after 30 seconds so the test can fail instead of hanging.
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        guard.start(30000); // only ends a hang: a busy machine may take long to open it
        clickOnScreen(screenPointOf(buttonMiddle));
        guard.stop();
        QMenu* menu = view->menu();
        expectOwnWindow(menu);
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        // Just under the button as the viewer shows it.
        EXPECT_NEAR(menu->geometry().top(),
                    screenPointOf(formPointOf(button, button->rect().bottomLeft(), canvas)).y(), 2.0);
        ASSERT_EQ(menu->actions().size(), 3);
        pick = pick % 3 + 1;
        QAction* entry = menu->actions()[pick - 1];
        clickOnScreen(menu->mapToGlobal(menu->actionGeometry(entry).center()));
        EXPECT_FALSE(menu->isVisible());
        // The canvas keeps a number edit of its own widget as a whole double.
        EXPECT_EQ(dropdown->child()->properties().value("widgetValue"), PropertyValue(double(pick)));
        EXPECT_EQ(view->shownText(), entry->text());
        // Exactly one edit: a click on an entry must not record the value twice.
        EXPECT_EQ(editsOf("widgetValue"), 1);
        EXPECT_EQ(scrolled(), before);
    }
}

TEST_F(ViewPopups, PickersAndTheJournalFilterAnswerClicksAtEveryZoom)
{
    auto chart = std::make_shared<CartesianChartWidget>("line");
    run(AddStatefulWidgetEvent{chart});
    // value_or(-1) looks up no layer when the chart got no id.
    auto chartLayer = context.currentForm()->findLayer(chart->id().value_or(-1));
    place(chartLayer, 40, 40, 500, 300);
    auto journal = addWidget(WidgetType::journalTableWidget);
    place(journal, 40, 380, 520, 300);
    auto text = addWidget(WidgetType::editableTextWidget);
    text->child()->properties().set("widgetInputType", EnumValue{EnumType::InputType, InputType::timePicker});
    place(text, 600, 40, 200, 60);
    auto* chartView = static_cast<CartesianChartView*>(canvas->viewOf(chartLayer->id()));
    auto* journalView = static_cast<JournalTableView*>(canvas->viewOf(journal->id()));
    ASSERT_TRUE(chartView && journalView && canvas->viewOf(text->id()));

    for (double zoom : zooms) {
        SCOPED_TRACE(zoom);
        // "Y" of the chart: the date picker, cancelled and then answered.
        for (auto answer : {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
            QPushButton* y = chartView->buttonRow()->button("Y");
            const QPointF middle = formPointOf(y, y->rect().center(), canvas);
            zoomAt(zoom, middle);
            const QPoint before = scrolled();
            log.clear();
            clickOnScreen(screenPointOf(middle));
            QDialog* picker = onlyDialog("Select date");
            ASSERT_TRUE(picker);
            expectOwnWindow(picker);
            clickDialogButton(picker, answer);
            EXPECT_FALSE(onlyDialog("Select date"));
            // OK logs today's date in ISO form; Cancel logs the row's nothingPicked marker.
            EXPECT_EQ(log,
                      QStringList{answer == QDialogButtonBox::Ok ? QDate::currentDate().toString(Qt::ISODate)
                                                                 : PeriodButtonRow::nothingPicked});
            EXPECT_EQ(scrolled(), before);
        }

        // "h" of the journal, and the editable text's time picker.
        for (QWidget* opener :
             {static_cast<QWidget*>(journalView->buttonRow()->button("h")),
              static_cast<QWidget*>(canvas->viewOf(text->id())->findChild<QToolButton*>())}) {
            ASSERT_TRUE(opener);
            const QPointF middle = formPointOf(opener, opener->rect().center(), canvas);
            zoomAt(zoom, middle);
            clickOnScreen(screenPointOf(middle));
            QDialog* picker = onlyDialog("Select time");
            ASSERT_TRUE(picker);
            expectOwnWindow(picker);
            clickDialogButton(picker, QDialogButtonBox::Ok);
            EXPECT_FALSE(onlyDialog("Select time"));
        }

        // The journal's filter list chooses on a click.
        JournalFilterBox* filter = journalView->filterBox();
        const QPointF middle = formPointOf(filter, filter->rect().center(), canvas);
        zoomAt(zoom, middle);
        log.clear();
        clickOnScreen(screenPointOf(middle));
        QMenu* list = filter->list();
        expectOwnWindow(list);
        // value(0) yields null on an empty list instead of reading past its end, so the assertion
        // below reports it.
        QAction* delta = list->actions().value(0);
        ASSERT_TRUE(delta);
        clickOnScreen(list->mapToGlobal(list->actionGeometry(delta).center()));
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(journalView->state().eventFilter, "delta");
        EXPECT_EQ(filter->currentText(), "delta");
        EXPECT_EQ(log, QStringList{"delta"});
        // Back to "none", so the next zoom's click on "delta" is a change again and logs once.
        journalView->chooseFilter("none");
    }
}

// Return confirms either picker as OK does, at every zoom; the calendar
// keeps the key for itself unless told.
TEST_F(ViewPopups, ReturnConfirmsThePickers)
{
    auto chart = std::make_shared<CartesianChartWidget>("line");
    run(AddStatefulWidgetEvent{chart});
    auto chartLayer = context.currentForm()->findLayer(chart->id().value_or(-1));
    place(chartLayer, 40, 40, 500, 300);
    auto* chartView = static_cast<CartesianChartView*>(canvas->viewOf(chartLayer->id()));
    ASSERT_TRUE(chartView);
    const struct {
        const char* button;
        const char* title;
        // Left empty for the time picker, which skips the exact comparison below and keeps only
        // the check that a value was picked.
        QString logged;
    } pickers[] = {
        {"Y", "Select date", QDate::currentDate().toString(Qt::ISODate)},
        {"h", "Select time", {}},
    };
    for (double zoom : zooms) {
        for (const auto& p : pickers) {
            SCOPED_TRACE(testing::Message() << p.title << " zoom " << zoom);
            QPushButton* opener = chartView->buttonRow()->button(p.button);
            const QPointF middle = formPointOf(opener, opener->rect().center(), canvas);
            zoomAt(zoom, middle);
            log.clear();
            clickOnScreen(screenPointOf(middle));
            // Guarded, as the picker may be deleted once it closes.
            QPointer<QDialog> picker = onlyDialog(p.title);
            ASSERT_TRUE(picker);
            ASSERT_TRUE(QTest::qWaitForWindowActive(picker, 30000));
            QTest::keyClick(picker->windowHandle(), Qt::Key_Return);
            flush();
            EXPECT_FALSE(onlyDialog(p.title));
            // Return must log exactly one answer, not the OK path twice.
            ASSERT_EQ(log.size(), 1);
            EXPECT_NE(log[0], PeriodButtonRow::nothingPicked);
            if (!p.logged.isEmpty())
                EXPECT_EQ(log[0], p.logged);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The navigation list's three dialogs open at the card as the zoomed viewer
// shows it, and a tap outside any of them closes it with nothing changed.
TEST_F(ViewPopups, TheNavigationListsDialogsOpenAtTheCardAndATapOutsideClosesThem)
{
    auto nav = addWidget(WidgetType::navScrollWidget);
    place(nav, 60, 60, 320, 420);
    auto* view = static_cast<NavScrollView*>(canvas->viewOf(nav->id()));
    ASSERT_TRUE(view);
    const PropertyMap& map = nav->child()->properties();
    // Which of the three dialogs one pass opens: the route list, the text input or the delete
    // confirmation.
    enum class Ask { route, text, remove };
    const struct {
        Ask ask;
        const char* title;
    } asks[] = {{Ask::route, "Forms:"}, {Ask::text, "Input description text:"}, {Ask::remove, "Confirm delete?"}};
    for (double zoom : zooms) {
        for (const auto& a : asks) {
            SCOPED_TRACE(testing::Message() << a.title << " zoom " << zoom);
            // The second card and its row, the same for every zoom and dialog.
            NavScrollCard* card = view->cards().at(1);
            SwipeRow* row = view->rows().at(1);
            const QRectF text = card->textRect();
            zoomAt(zoom, formPointOf(card, card->rect().center(), canvas));
            const QString textBefore = NavScrollLists::entry(map, NavScrollLists::keyTexts, 1);
            // What the dialog stands by: the card, or the row that holds it.
            const QWidget* opener = a.ask == Ask::remove ? static_cast<QWidget*>(row) : card;
            // The dialog is expected at the opener's bottom-left corner on screen, moved inside
            // the host as keptInside computes.
            const QPoint corner = screenPointOf(formPointOf(opener, opener->rect().bottomLeft(), canvas));
            bool seen = false;
            // The checks run from this timer, so they still run if opening the dialog enters its
            // own event loop. Polling every 10 milliseconds for at most 3000 ticks gives up after
            // about 30 seconds.
            QTimer poll;
            int ticks = 0;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QDialog* dialog = overlayDialog(a.title);
                if (!dialog) {
                    if (++ticks > 3000)
                        poll.stop(); // only ends a hang; the checks below fail
                    return;
                }
                poll.stop();
                seen = true;
                expectInOverlay(dialog);
                const QRect panel = onScreen(dialog);
                const QPoint expected = keptInside(corner, panel.size());
                // Within 2 pixels, measured as a Manhattan distance.
                EXPECT_LE((panel.topLeft() - expected).manhattanLength(), 2)
                    << panel.x() << "," << panel.y() << " for " << expected.x() << "," << expected.y();
                // The tap outside happens inside the callback, while the dialog is still open.
                clickOnScreen(awayFrom(panel));
                EXPECT_FALSE(overlayDialog(a.title)) << "a tap outside closes it";
            });
            poll.start(10);
            // A swipe over the row's full width asks to delete the card.
            if (a.ask == Ask::remove)
                row->swipeBy(row->width());
            else if (a.ask == Ask::text)
                clickOnScreen(screenPointOf(formPointOf(card, text.center().toPoint(), canvas)));
            else // above the text, on the card itself
                clickOnScreen(screenPointOf(
                    formPointOf(card, QPointF(text.center().x(), text.top() / 2).toPoint(), canvas)));
            flush();
            poll.stop();
            EXPECT_TRUE(seen);
            // Ten cards remain, the route stays empty and the text keeps its old value: closing by
            // a tap outside changed nothing.
            EXPECT_EQ(view->cardCount(), 10);
            EXPECT_EQ(NavScrollLists::entry(map, NavScrollLists::keyRoutes, 1), "");
            EXPECT_EQ(NavScrollLists::entry(map, NavScrollLists::keyTexts, 1), textBefore);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            flush();
        }
    }
}

// A tap outside the cell dialog closes it and keeps what was typed.
TEST_F(ViewPopups, ATapOutsideTheCellDialogClosesItWithTheAnswersKept)
{
    auto table = addWidget(WidgetType::objectTableWidget);
    place(table, 40, 40, 600, 400);
    auto* view = static_cast<ObjectTableView*>(canvas->viewOf(table->id()));
    ASSERT_TRUE(view);
    for (double zoom : zooms) {
        SCOPED_TRACE(zoom);
        const QRect cell = view->grid()->cellRect(1, 1).toRect();
        const QPointF cellMiddle = formPointOf(view->grid()->viewport(), cell.center(), canvas);
        zoomAt(zoom, cellMiddle);
        clickOnScreen(screenPointOf(cellMiddle));
        QPointer<CellClickSettingsDialog> dialog = view->cellDialog();
        ASSERT_TRUE(dialog);
        dialog->aliasField()->setFocus();
        dialog->aliasField()->clear();
        // zoom * 10 gives "pump5", "pump10" and "pump20", a different alias at each zoom.
        const QString alias = QStringLiteral("pump%1").arg(zoom * 10);
        // typeOnScreen takes one byte per key, so the alias is passed as Latin-1.
        typeOnScreen(dialog->window()->windowHandle(), alias.toLatin1().constData());
        // Tapping outside must close the dialog and still store the typed alias at cell (1, 1).
        clickOnScreen(awayFrom(onScreen(dialog)));
        EXPECT_TRUE(!dialog || !dialog->isVisible());
        const PropertyValue* stored =
            ObjectTableArrays::cellEntry(table->child()->properties(), "widgetCellAliasesArray", 1, 1);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->text(), alias);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
