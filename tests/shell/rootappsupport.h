#pragma once

// What the shell's tests and screenshot programs share: the real root app
// with scripted project and form answers, its stores run to rest, and widgets
// placed through the store as a user's edits would place them.
#include "shell/mainpage.h"
#include "shell/pageswitcher.h"
#include "shell/rootapp.h"

#include "channels/channeltreenodefactory.h"
#include "designer/designerevents.h"
#include "model/widgetrecords.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QUrl>

#include <initializer_list>
#include <optional>
#include <utility>

// Web links go nowhere in tests.
class NoLauncher : public UrlLauncher {
public:
    bool canOpen(const QUrl&) const override { return false; }
    void open(const QUrl&) override {}
};

inline void settle(RootApp& root)
{
    for (int i = 0; i < 5; ++i) {
        root.vars().designerStore->flush();
        root.vars().projectTitleStore->flush();
        root.vars().channelTreeStore->flush();
        QCoreApplication::processEvents();
    }
}

// The stores at rest and the body's slide between designer and channel
// editor over; false when the slide never ended.
inline bool settleSlide(RootApp& root)
{
    settle(root);
    const bool still = QTest::qWaitFor([&root] { return !root.mainPage().body()->isAnimating(); }, 30000);
    settle(root);
    return still;
}

// New project and new form answer without dialogs: the project "Plant" in
// dir, each new form named by what *formName holds when it is asked for.
inline void scriptNewProject(RootApp& root, const QTemporaryDir& dir, const QString* formName)
{
    auto& seams = root.seams();
    seams.askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    seams.pickSaveFile = [&dir](const QString&) { return std::optional<QString>(dir.filePath("Plant")); };
    seams.askNewForm = [formName] {
        return std::optional<NewFormChoice>(NewFormChoice{*formName, FormType::only});
    };
    seams.later = [](int, std::function<void()> run) { QTimer::singleShot(0, std::move(run)); };
    // Quitting closes the window, which would ask about unsaved work.
    seams.askUnsavedChanges = [](const UnsavedParts&) { return UnsavedAnswer::discard; };
}

inline void triggerMenu(RootApp& root, const QStringList& path)
{
    root.mainPage().menu()->item(path)->trigger();
    settle(root);
}

// The main window at the given size in the top left corner, over a new
// project with one new form.
inline MainPage& showWithNewForm(RootApp& root, int width, int height)
{
    MainPage& page = root.mainPage();
    page.resize(width, height);
    page.move(0, 0);
    page.show();
    triggerMenu(root, {"File", "New", "Project"});
    triggerMenu(root, {"File", "New", "Form"});
    return page;
}

// Adds the record to the form in front and places it; gives its id.
inline int addWidget(DesignerStore& store, WidgetRecordPtr record, double left, double top, double width = -1,
                     double height = -1)
{
    store.add(AddStatefulWidgetEvent{record});
    store.flush();
    const int id = record->id().value_or(0);
    const WidgetAddress target{store.context().projectSession->currentFormName, id};
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, double>>{
             {"widgetLeft", left}, {"widgetTop", top}, {"widgetWidth", width}, {"widgetHeight", height}})
        if (value >= 0)
            store.add(SetWidgetPropertyEvent{key, value, target});
    store.flush();
    return id;
}

// A channel tree with one node of every kind the channel sheet shows, under
// the open project's root; the Modbus channel has an alias and a long sound path.
struct SampleChannels {
    ChannelTreeNodePtr connection, folder, modbus, virtualChannel, constant;
};

inline SampleChannels addSampleChannels(RootApp& root, const QTemporaryDir& dir)
{
    auto& counters = root.vars().channels.counters;
    auto tree = root.vars().session()->channelTreeRoot;
    SampleChannels c;
    c.connection = addConnectionNode(counters, *tree, "PLC");
    c.folder = addConnectionFolderNode(counters, *c.connection, "Pumps");
    c.modbus = addModbusChannelNode(counters, *c.folder);
    c.modbus->channel->alias = "boiler";
    c.modbus->channelName = channelLabel(*c.modbus->channel);
    c.modbus->channel->dangerSound =
        dir.filePath("sounds/a rather long folder name/alarm-for-the-boiler.mp3");
    addModbusChannelNode(counters, *c.connection);
    c.virtualChannel = addVirtualChannelNode(counters, *tree->children->at(1));
    c.constant = addConstantChannelNode(counters, *tree->children->at(0));
    root.vars().channelTreeStore->add(TreeEditedEvent{});
    return c;
}

// The running window at the given size, active, over a new project with the
// sample tree and the channel editor in front; a form opened first when
// asked, so that its tabs stand in the window. Nothing when the window never
// showed.
inline std::optional<SampleChannels> showChannelEditor(RootApp& root, const QTemporaryDir& dir, QSize size,
                                                       bool withForm = false)
{
    MainPage& page = root.mainPage();
    page.resize(size);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page, 30000))
        return std::nullopt;
    QApplication::setActiveWindow(&page);
    page.menu()->item({"File", "New", "Project"})->trigger();
    settleSlide(root);
    if (withForm) {
        page.menu()->item({"File", "New", "Form"})->trigger();
        settleSlide(root);
    }
    const SampleChannels sample = addSampleChannels(root, dir);
    page.menu()->item({"Channel Editor"})->trigger();
    if (!settleSlide(root))
        return std::nullopt;
    return sample;
}
