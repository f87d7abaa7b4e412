// Opens the channel binding and list dialogs of the properties panel over the
// real main window with a project, one after the other, and takes a picture
// of the screen of each with ImageMagick's import, for a person to look at
// (not a test; run it under Xvfb: dialogsshot <out dir>).

#include "dialoglookup.h"
#include "shell/rootapp.h"
#include "shell/theme.h"

#include "channels/channeltreenodefactory.h"
#include "designer/colorpickerdialog.h"
#include "designer/colorpickerwheel.h"
#include "designer/propertiespanel.h"
#include "model/widgetrecords.h"
#include "uikit/dialogoverlay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <functional>

namespace {

// delayMs is counted from the moment the step before it started.
struct Step {
    int delayMs;
    std::function<void()> run;
};

// Takes the front step and schedules it; an empty queue quits the program. Inside the callback the
// next step is scheduled before this one runs, because run may open a modal dialog whose loop
// still serves timers. For example, an open step clicks a cell and waits in its dialog while the
// shot scheduled 900 ms later fires inside that loop. The shared_ptr keeps the queue alive across
// callbacks.
void runSteps(std::shared_ptr<std::deque<Step>> steps)
{
    if (steps->empty()) {
        QApplication::quit();
        return;
    }
    Step step = steps->front();
    steps->pop_front();
    QTimer::singleShot(step.delayMs, qApp, [steps, step] {
        // A step may open a dialog and wait in it: the next one is timed first.
        runSteps(steps);
        step.run();
    });
}

// A missing button is named on stderr and comes back as null, which callers check before clicking.
QAbstractButton* button(QWidget* root, const QString& name)
{
    auto* b = root->findChild<QAbstractButton*>(name);
    if (!b)
        std::fprintf(stderr, "no button %s\n", qPrintable(name));
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    applyDarkTheme(app);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp");
    QTemporaryDir dir;
    RootApp root;
    auto& vars = root.vars();
    MainPage& page = root.mainPage();
    page.setGeometry(0, 0, 1100, 860);
    page.show();

    // A new project whose channels file is then replaced by a real one.
    const QString proj = dir.filePath(QStringLiteral("Plant.proj"));
    root.seams().askNewProject = [] { return ProjectRatio{}; };
    root.seams().pickSaveFile = [proj](const QString&) { return std::optional<QString>(proj); };
    root.commands().newProject();
    // The generated channels file is swapped for a prepared one of the same name, and the project
    // is opened again so the session loads it.
    QFile::remove(dir.filePath(QStringLiteral("Plant.mdb")));
    QFile::copy(QStringLiteral(HMI_TEST_DATA "/channels/plant.mdb"),
                dir.filePath(QStringLiteral("Plant.mdb")));
    root.seams().pickOpenFile = [proj](const QString&) { return std::optional<QString>(proj); };
    root.commands().openProject();
    auto treeRoot = vars.session()->channelTreeRoot;
    // A connection with 14 Modbus channels; every fourth (4, 8, 12) gets the alias t4, t8, t12,
    // and the rest get none.
    auto line = addConnectionNode(vars.channels.counters, *treeRoot, QStringLiteral("Line 2 boiler"));
    for (int i = 1; i <= 14; ++i) {
        auto node = addModbusChannelNode(vars.channels.counters, *line);
        node->channel->name = QStringLiteral("Temperature sensor %1 of the boiler room").arg(i);
        node->channelName = node->channel->name;
        node->channel->alias = i % 4 == 0 ? QStringLiteral("t%1").arg(i) : QString();
        node->channel->period = 1000;
        node->channel->type = 3;
    }
    // The tree check must pass for the aliased list: every channel gets a
    // period and a region, as a user would set them.
    std::vector<ChannelTreeNodePtr> pending{treeRoot};
    while (!pending.empty()) {
        auto node = pending.back();
        pending.pop_back();
        if (node->channel && node->nodeType != NodeType::ConstantChannel) {
            node->channel->period = node->channel->period.value_or(1000);
            if (node->nodeType == NodeType::ModbusChannel)
                node->channel->type = node->channel->type.value_or(3);
        }
        if (node->children)
            for (const auto& child : *node->children)
                pending.push_back(child);
    }
    // The nodes were edited in place, so the store is told the tree changed.
    vars.channelTreeStore->add(TreeEditedEvent{});

    auto& store = *vars.designerStore;
    store.add(AddFormEvent{initFormTab(QStringLiteral("main")), FormType::only});
    store.add(SwitchEditorEvent{WindowOfEditor::form});
    store.flush();
    // Stateful records need their own event, and each add is flushed so the record has its id
    // before a step uses it.
    auto addWidget = [&](WidgetType kind) {
        auto record = createWidgetRecord(kind);
        if (record->isStateful())
            store.add(AddStatefulWidgetEvent{record});
        else
            store.add(AddWidgetEvent{record});
        store.flush();
        return record;
    };
    auto journal = addWidget(WidgetType::journalTableWidget);
    auto label = addWidget(WidgetType::labelWidget);
    auto images = addWidget(WidgetType::dynamicImageWidget);
    // Two images: "none" and a path to a file that does not exist.
    if (auto* list = images->properties().find(QStringLiteral("widgetDynamicImagesList"))->get<SharedList>())
        (*list)->assign({PropertyValue(QStringLiteral("none")), PropertyValue(dir.filePath("missing.png"))});
    auto dropdown = addWidget(WidgetType::dropdownListWidget);
    auto gauge = addWidget(WidgetType::radialIndicatorWidget);

    auto steps = std::make_shared<std::deque<Step>>();
    // Waits 900 ms, then writes a picture of the whole screen to i12-<name>.png in the output
    // directory; execute blocks until import ends.
    auto shot = [out](const QString& name) {
        return Step{900, [out, name] {
                        QProcess::execute(QStringLiteral("import"),
                                          {QStringLiteral("-window"), QStringLiteral("root"),
                                           out + QStringLiteral("/i12-") + name + QStringLiteral(".png")});
                    }};
    };
    // Selects the widget on form "main" so the panel shows its properties, then clicks the cell
    // named "value:" plus the key.
    auto open = [&store, &page](const WidgetRecordPtr& widget, const QString& key) {
        return Step{300, [&store, &page, widget, key] {
                        store.add(ShowWidgetPropertiesEvent{QStringLiteral("main"), *widget->id()});
                        store.flush();
                        if (auto* cell = button(&page, QStringLiteral("value:") + key))
                            cell->click();
                    }};
    };
    // Clicks the close button of the first overlay found on the page.
    auto close = Step{200, [&page] {
                          if (auto* overlay = page.findChild<DialogOverlay*>())
                              if (auto* b = button(overlay, QStringLiteral("closeButton")))
                                  b->click();
                      }};
    auto press = [&page](const QString& name) {
        return Step{200, [&page, name] {
                        if (auto* overlay = page.findChild<DialogOverlay*>())
                            if (auto* b = button(overlay, name))
                                b->click();
                    }};
    };

    steps->push_back(open(journal, QStringLiteral("widgetBindedChannel")));
    steps->push_back(shot(QStringLiteral("binding")));
    steps->push_back(close);
    steps->push_back(open(label, QStringLiteral("widgetBindedAliasedChannel")));
    steps->push_back(shot(QStringLiteral("aliased")));
    steps->push_back(close);
    steps->push_back(open(journal, QStringLiteral("widgetAvailableChannels")));
    // Two presses add two entries, so the picture shows the new rows.
    steps->push_back(press(QStringLiteral("addEntry")));
    steps->push_back(press(QStringLiteral("addEntry")));
    steps->push_back(shot(QStringLiteral("channels")));
    steps->push_back(close);
    steps->push_back(open(images, QStringLiteral("widgetDynamicImagesList")));
    steps->push_back(shot(QStringLiteral("images")));
    // The images dialog is dismissed through its overlay rather than its close button.
    steps->push_back(Step{200, [&page] {
                              if (auto* overlay = page.findChild<DialogOverlay*>())
                                  overlay->dismiss();
                          }});
    steps->push_back(open(dropdown, QStringLiteral("widgetItemsList")));
    steps->push_back(press(QStringLiteral("addEntry")));
    steps->push_back(shot(QStringLiteral("texts")));
    steps->push_back(close);
    steps->push_back(open(gauge, QStringLiteral("widgetRanges")));
    steps->push_back(shot(QStringLiteral("ranges")));
    steps->push_back(close);
    // The colour dialog from the label's black text, after a pick on the
    // wheel's top (a green).
    steps->push_back(open(label, QStringLiteral("widgetFontColor")));
    steps->push_back(Step{600, [] {
                              auto* dialog = qobject_cast<ColorPickerDialog*>(dialogInFront());
                              auto* wheel = dialog ? dialog->findChild<ColorPickerWheel*>() : nullptr;
                              if (!wheel) {
                                  std::fprintf(stderr, "no colour wheel\n");
                                  return;
                              }
                              const QPoint centre = wheel->rect().center();
                              // Two fifths of the wheel's smaller side: a 250 by 250 wheel gets a
                              // press 100 px above its centre. Only the press is sent, with no
                              // release.
                              const int reach = std::min(wheel->width(), wheel->height()) * 2 / 5;
                              const QPointF at(centre.x(), centre.y() - reach);
                              QMouseEvent press(QEvent::MouseButtonPress, at, wheel->mapToGlobal(at),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                              QApplication::sendEvent(wheel, &press);
                          }});
    steps->push_back(shot(QStringLiteral("colour")));
    // Cancelling leaves the label's colour unchanged; the queue is now empty, so the program
    // quits.
    steps->push_back(Step{200, [] {
                              if (auto* dialog = qobject_cast<ColorPickerDialog*>(dialogInFront()))
                                  dialog->cancel();
                          }});
    runSteps(steps);
    return app.exec();
}
