// Opens the designer with a slider's properties in the left panel, for a
// screenshot under Xvfb (not a test):
//   shell_propertiesshot <width> <height> <seconds> [enter|still|roundtrip] [left panel width]
// With "enter", the lowest text field is scrolled to, given the focus and
// committed with Enter, and the tooltip of the longest key is shown. With
// "roundtrip", the palette is opened and the window goes to the channel
// editor and back first, as a user would.
#include "rootappsupport.h"
#include "shell/theme.h"

#include "shell/mainpage.h"
#include "shell/sidetabbutton.h"

#include "designer/propertiespanel.h"
#include "designer/propertytextfield.h"
#include "model/consolelog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>

namespace {

PropertyTextField* lowestField(QWidget* panel)
{
    PropertyTextField* lowest = nullptr;
    for (auto* field : panel->findChildren<PropertyTextField*>())
        if (!lowest || field->mapTo(panel, QPoint()).y() > lowest->mapTo(panel, QPoint()).y())
            lowest = field;
    return lowest;
}

void enterInLowestField(RootApp& root, PropertiesPanel* panel)
{
    auto* scroll = panel->findChild<QScrollArea*>(QStringLiteral("propertyScroll"));
    PropertyTextField* field = lowestField(panel);
    if (!scroll || !field)
        return;
    scroll->ensureWidgetVisible(field);
    field->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
    settle(root);
}

void showLongestKeyTip(PropertiesPanel* panel)
{
    QLabel* longest = nullptr;
    for (auto* key : panel->findChildren<QLabel*>())
        if (key->objectName().startsWith(QStringLiteral("key:")) &&
            key->visibleRegion().boundingRect().width() > 0 &&
            (!longest || key->text().size() > longest->text().size()))
            longest = key;
    if (longest)
        QToolTip::showText(longest->mapToGlobal(QPoint(20, longest->height())), longest->toolTip(), longest);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyDarkTheme(app);
    const int width = argc > 1 ? QString(argv[1]).toInt() : 800;
    const int height = argc > 2 ? QString(argv[2]).toInt() : 700;
    const int seconds = argc > 3 ? QString(argv[3]).toInt() : 10;
    const QString mode = argc > 4 ? QString(argv[4]) : QStringLiteral("still");
    const int leftWidth = argc > 5 ? QString(argv[5]).toInt() : 0;
    setConsoleLogSink([](const QString&) {});
    QTemporaryDir dir;
    RootApp root(nullptr);
    const QString formName = QStringLiteral("Main");
    scriptNewProject(root, dir, &formName);
    MainPage& page = showWithNewForm(root, width, height);
    DesignerStore& store = *root.vars().designerStore;
    const int slider = addWidget(store, createWidgetRecord(WidgetType::sliderWidget), 100, 50);
    const auto showProperties = [&] {
        store.add(ShowWidgetPropertiesEvent{formName, slider});
        settle(root);
        if (leftWidth > 0)
            page.resizeDocks({page.propertiesDock()}, {leftWidth}, Qt::Horizontal);
        auto* panel = page.findChild<PropertiesPanel*>();
        if (mode == QLatin1String("enter") && panel)
            QTimer::singleShot(500, [&root, panel] {
                enterInLowestField(root, panel);
                QTimer::singleShot(300, [panel] { showLongestKeyTip(panel); });
            });
    };
    if (mode == QLatin1String("roundtrip")) {
        page.paletteTab()->click();
        triggerMenu(root, {"Channel Editor"});
        QTimer::singleShot(1000, [&] { triggerMenu(root, {"Form Editor"}); });
        QTimer::singleShot(1700, showProperties);
    } else {
        showProperties();
    }
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
