// Opens the designer over a form of 60 labels, scrolls the form content list
// to its end and taps a row near the bottom, then steps one row on with Down
// and Enter, for a screenshot under Xvfb (not a test):
//   shell_contentlistshot <seconds>
#include "rootappsupport.h"
#include "shell/theme.h"

#include "shell/mainpage.h"

#include "designer/formcontentlist.h"
#include "model/consolelog.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyDarkTheme(app);
    const int seconds = argc > 1 ? QString(argv[1]).toInt() : 10;
    setConsoleLogSink([](const QString&) {});
    QTemporaryDir dir;
    RootApp root(nullptr);
    const QString formName = QStringLiteral("Main");
    scriptNewProject(root, dir, &formName);
    showWithNewForm(root, 1000, 800);
    DesignerStore& store = *root.vars().designerStore;
    for (int i = 0; i < 60; ++i)
        store.add(AddWidgetEvent{createWidgetRecord(WidgetType::labelWidget)});
    settle(root);
    auto* content = root.mainPage().findChild<FormContentList*>();
    QTimer::singleShot(500, [&] {
        QListWidget* list = content->listWidget();
        list->scrollToBottom();
        settle(root);
        const int row = list->count() - 4;
        const int id = content->rows()[size_t(row)].widgetId;
        if (auto* text = list->findChild<QWidget*>(QStringLiteral("row:%1").arg(id)))
            QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
        settle(root);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        settle(root);
    });
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
