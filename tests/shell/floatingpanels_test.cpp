#include "programfixture.h"

#include "dialogdriver.h"

#include "designer/aliasedchannelpicker.h"
#include "designer/colorpickerdialog.h"
#include "designer/newformdialog.h"
#include "designer/popupcontainerpicker.h"
#include "shell/projectpropertiesdialog.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A dialog the user meets while a panel floats beside the window.
struct OpenDialog {
    const char* name;
    // Opens it; returns once it has closed.
    std::function<void(Program&)> open;
    // The open dialog, once it shows.
    std::function<QWidget*(Program&)> find;
};

template <class Dialog> QWidget* shown(Program& p)
{
    auto* dialog = p.page().findChild<Dialog*>();
    if (!dialog)
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((dialog = qobject_cast<Dialog*>(top)))
                break;
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

const OpenDialog dialogs[] = {
    {"Preferences",
     [](Program& p) {
         p.page().menu()->item({"File", "Preferences"})->trigger();
     },
     shown<ProjectPropertiesDialog>},
    {"Create new form",
     [](Program& p) {
         // The dialog the menu opens for real.
         p.root.seams().askNewForm = [&p]() -> std::optional<NewFormChoice> {
             NewFormDialog dialog(&p.page());
             dialog.exec();
             return dialog.choice();
         };
         p.page().menu()->item({"File", "New", "Form"})->trigger();
     },
     shown<NewFormDialog>},
    {"an in-window picker of the properties panel",
     [](Program& p) {
         p.tapRow(1);
         p.valueButton("widgetBindedAliasedChannel")->click();
     },
     shown<AliasedChannelPicker>},
};

// Each of the floating panels, pressed while each dialog is open: the keys
// stay with the dialog, so Esc still closes it.
TEST(FloatingPanels, APressOnAFloatingPanelLeavesTheKeysWithTheOpenDialog)
{
    for (const OpenDialog& d : dialogs) {
        for (const char* dockName : {"Form content", "Properties"}) {
            SCOPED_TRACE(std::string(d.name) + " over " + dockName);
            Program p;
            p.newForm("Main");
            p.add(WidgetType::buttonWidget);
            auto* dock = p.page().findChild<QDockWidget*>(QString::fromLatin1(dockName));
            ASSERT_TRUE(dock);
            p.page().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&p.page(), 30000));
            dock->setFloating(true);
            p.settle();
            ASSERT_TRUE(dock->isWindow());

            bool pressed = false;
            bool closed = false;
            std::string keysTo = "nothing";
            bool keysInPanel = false;
            QTimer driver;
            int ticks = 0;
            int ticksSincePress = 0;
            QObject::connect(&driver, &QTimer::timeout, [&] {
                QWidget* dialog = d.find(p);
                if (++ticks > 1000) {
                    driver.stop();
                    ADD_FAILURE() << "the dialog never showed";
                    if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                        open->reject();
                    return;
                }
                if (!dialog)
                    return;
                if (!pressed) {
                    pressed = true;
                    // A click on the panel's content through its window, which
                    // the window system then makes the active window.
                    QWidget* inside = dock->widget()->findChild<QListWidget*>();
                    if (!inside)
                        inside = dock->widget();
                    QTest::mouseClick(dock->windowHandle(), Qt::LeftButton, {},
                                      inside->mapTo(dock, inside->rect().center()));
                    dock->activateWindow();
                    return;
                }
                // The activation goes round the event loop; give it a few turns.
                if (QApplication::activeWindow() != dialog->window() && ++ticksSincePress < 10)
                    return;
                QWidget* target =
                    QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
                if (target) {
                    keysTo = target->metaObject()->className();
                    keysInPanel = dock->isAncestorOf(target) || target == dock;
                    QTest::keyClick(target, Qt::Key_Escape);
                }
                closed = !d.find(p);
                driver.stop();
                // Whatever is still open closes, so that the test goes on.
                if (auto* open = qobject_cast<QDialog*>(d.find(p)))
                    open->reject();
            });
            driver.start(20);
            d.open(p);
            p.settle();
            EXPECT_TRUE(pressed);
            EXPECT_TRUE(closed) << "Esc went to " << keysTo;
            EXPECT_FALSE(keysInPanel);
            EXPECT_FALSE(d.find(p));
        }
    }
}

// Opened from the floating Properties panel, the colour dialog and the pop-up
// container picker stand over the main window, not over the panel beside it,
// and a tap outside them closes them.
TEST(FloatingPanels, PickersOfTheFloatingPropertiesPanelOpenOverTheMainWindow)
{
    const struct {
        WidgetType kind;
        const char* key;
        std::function<QDialog*()> find;
    } cases[] = {
        {WidgetType::labelWidget, "widgetFontColor", [] { return shownDialog<ColorPickerDialog>(); }},
        {WidgetType::popUpPointerWidget, "widgetTargetPopUpContainer",
         [] { return shownDialog<PopUpContainerPicker>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Program p;
        p.newForm("Main");
        const int id = p.add(c.kind);
        auto* dock = p.page().findChild<QDockWidget*>(QStringLiteral("Properties"));
        ASSERT_TRUE(dock);
        dock->setFloating(true);
        p.settle();
        p.tapRow(id);
        QWidget* cell = p.panel()->findChild<QWidget*>(QStringLiteral("value:") + c.key);
        ASSERT_TRUE(cell);
        bool overMain = false;
        bool tappedAway = false;
        DialogDriver driver({[&] {
            QDialog* dialog = c.find();
            if (!dialog)
                return false;
            overMain = dialog->window() == &p.page() && !dock->isAncestorOf(dialog);
            // A tap on the window's corner, away from the dialog.
            QTest::mouseClick(p.page().windowHandle(), Qt::LeftButton, {}, QPoint(6, p.page().height() - 6));
            tappedAway = !c.find();
            return true;
        }});
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        p.settle();
        EXPECT_TRUE(driver.finished());
        EXPECT_TRUE(overMain);
        EXPECT_TRUE(tappedAway);
    }
}

} // namespace
