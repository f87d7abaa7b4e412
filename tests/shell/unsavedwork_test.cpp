#include "dialogdriver.h"
#include "rootappsupport.h"

#include "channeleditor/channeleditorpage.h"
#include "model/consolelog.h"
#include "shell/messagebar.h"
#include "shell/projectpropertiesdialog.h"
#include "uikit/toggleswitch.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

QString dataFile(const QString& name)
{
    return QString(HMI_TEST_DATA) + QLatin1Char('/') + name;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString partsText(const UnsavedParts& parts)
{
    QStringList names;
    if (parts.settings)
        names << "settings";
    if (parts.forms)
        names << "forms";
    if (parts.channels)
        names << "channels";
    return names.join('+');
}

// A fixture project copied into a folder of its own with a channels file
// beside it, opened in the running window through the menu; every question
// about unsaved work is noted and answered Cancel.
class OpenedProject {
public:
    explicit OpenedProject(const QString& fixture)
    {
        const QString project = dir.filePath("Plant.proj");
        EXPECT_TRUE(writeBytes(project, bytesOf(dataFile("project/" + fixture))));
        EXPECT_TRUE(writeBytes(dir.filePath("Plant.mdb"), bytesOf(dataFile("channels/plant.mdb"))));
        // Another channels file, as a hand or another tool left it (a final line break).
        EXPECT_TRUE(
            writeBytes(dir.filePath("Other.mdb"), bytesOf(dataFile("channels/newproject.mdb")) + "\n"));
        auto& seams = root.seams();
        seams.pickOpenFile = [project](const QString&) { return std::optional<QString>(project); };
        seams.askOpenForm = [this](FormListHost) { return std::optional<QString>(m_formToOpen); };
        seams.later = [](int, std::function<void()> run) { QTimer::singleShot(0, std::move(run)); };
        seams.askUnsavedChanges = [this](const UnsavedParts& parts) {
            asked << partsText(parts);
            return UnsavedAnswer::cancel;
        };
        page().resize(1200, 900);
        page().show();
        choose({"File", "Open", "Project"});
    }
    ~OpenedProject()
    {
        // Nothing is asked when the window goes.
        root.seams().askUnsavedChanges = [](const UnsavedParts&) { return UnsavedAnswer::discard; };
    }

    MainPage& page() { return root.mainPage(); }
    ProjectSession* session() { return root.vars().session(); }
    void settle() { EXPECT_TRUE(settleSlide(root)); }
    void choose(const QStringList& item)
    {
        page().menu()->item(item)->trigger();
        settle();
    }
    // Every form of the project opened in its tab, through the menu.
    void openEveryForm()
    {
        ASSERT_TRUE(session() && session()->project);
        QStringList names;
        for (const auto& [name, form] : session()->project->forms)
            names << name;
        for (const QString& name : names) {
            m_formToOpen = name;
            choose({"File", "Open", "Form"});
            const bool shown = QTest::qWaitFor(
                [&] {
                    ::settle(root);
                    return page().formTabs()->count() > 0 &&
                           page().formTabs()->tabText(page().formTabs()->currentIndex()) == name;
                },
                30000);
            ASSERT_TRUE(shown) << name.toStdString();
            page().formTabs()->currentWidget()->grab();
        }
    }
    // Preferences, the channels row, the file typed into the file dialog, Close.
    void switchChannelsFile(const QString& path)
    {
        DialogDriver driver({
            [] {
                auto* dialog = qobject_cast<ProjectPropertiesDialog*>(dialogInFront());
                if (!dialog)
                    return false;
                clickLater(dialog->findChild<QLabel*>("channels"));
                return true;
            },
            typeIntoFileDialog(path),
            [path] {
                auto* dialog = qobject_cast<ProjectPropertiesDialog*>(dialogInFront());
                if (!dialog || dialog->rowText("channels") != path)
                    return false;
                clickLater(buttonNamed(dialog, "Close"));
                return true;
            },
        });
        choose({"File", "Preferences"});
        EXPECT_TRUE(driver.finished());
        EXPECT_EQ(session() ? session()->channelsFilePath : QString(), path);
    }
    // What a user does in a project without changing it: every form
    // viewed, the channel editor visited, the channels file switched to
    // another and back.
    void lookAround()
    {
        openEveryForm();
        choose({"Channel Editor"});
        choose({"Form Editor"});
        switchChannelsFile(dir.filePath("Other.mdb"));
        switchChannelsFile(dir.filePath("Plant.mdb"));
    }
    void closeProject() { choose({"File", "Close project"}); }

    static QPushButton* buttonNamed(QWidget* dialog, const QString& text)
    {
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    // A click that opens a dialog of its own, made after the tick.
    static void clickLater(QWidget* widget)
    {
        QTimer::singleShot(0, widget, [widget] {
            if (widget)
                QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        });
    }

    QTemporaryDir dir;
    RootApp root{std::make_unique<NoLauncher>()};
    QStringList asked;

private:
    QString m_formToOpen;
};

class UnsavedWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConsoleLogSink([](const QString&) {});
    }
    void TearDown() override { setConsoleLogSink({}); }
};

const char* const fixtures[] = {"every-kind.proj", "with-forms.proj", "new-desktop.proj",
                                "nested-short.proj"};

// Looking is no change: viewing every form (tables with short or empty cell
// arrays, page lists and pop-ups showing other forms), a trip to the channel
// editor and a switch of the channels file to another and back leave
// nothing to ask about.
TEST_F(UnsavedWork, LookingAroundLeavesNothingToAskAbout)
{
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        OpenedProject p(fixture);
        ASSERT_TRUE(p.session() && p.session()->channelTreeRoot)
            << p.page().messageBar()->shownText().toStdString();
        const QByteArray projectBytes = bytesOf(p.dir.filePath("Plant.proj"));
        p.lookAround();
        EXPECT_EQ(p.asked, QStringList()) << "while looking around";
        p.closeProject();
        EXPECT_EQ(p.asked, QStringList());
        EXPECT_EQ(p.session(), nullptr);
        EXPECT_EQ(bytesOf(p.dir.filePath("Plant.proj")), projectBytes);
    }
}

// After the same look around, each kind of real edit is still asked about
// at Close, naming the part it changed; Cancel keeps the project open.
TEST_F(UnsavedWork, EveryRealEditIsStillAskedAbout)
{
    struct Case {
        const char* name;
        std::function<void(OpenedProject&)> edit;
        const char* parts;
    };
    const auto mainForm = [](OpenedProject& p) { return p.session()->currentFormName; };
    const Case cases[] = {
        {"a property",
         [&](OpenedProject& p) {
             p.root.vars().designerStore->add(
                 SetWidgetPropertyEvent{"widgetName", QString("Renamed"), {mainForm(p), 1}});
             p.settle();
         },
         "forms"},
        {"an add",
         [](OpenedProject& p) {
             p.root.vars().designerStore->add(AddWidgetEvent{createWidgetRecord(WidgetType::labelWidget)});
             p.settle();
         },
         "forms"},
        {"a delete",
         [&](OpenedProject& p) {
             SelectionMap selection;
             selection[1] = true;
             p.root.vars().designerStore->add(SelectionChangedEvent{selection, true});
             p.root.vars().designerStore->add(ClipboardEvent{KeybShortcat::del});
             p.settle();
         },
         "forms"},
        {"a channel edit",
         [](OpenedProject& p) {
             p.choose({"Channel Editor"});
             auto* editor = p.page().findChild<ChannelEditorPage*>();
             ASSERT_TRUE(editor);
             editor->runNodeMenuItem(p.session()->channelTreeRoot->children->at(0), "Add new constant");
             p.settle();
             p.choose({"Form Editor"});
         },
         "channels"},
        {"a Preferences row",
         [](OpenedProject& p) {
             DialogDriver driver({[] {
                 auto* dialog = qobject_cast<ProjectPropertiesDialog*>(dialogInFront());
                 auto* journal = dialog ? dialog->findChild<ToggleSwitch*>("journal") : nullptr;
                 if (!journal)
                     return false;
                 QTest::mouseClick(journal, Qt::LeftButton, {}, journal->rect().center());
                 dialog->reject();
                 return true;
             }});
             p.choose({"File", "Preferences"});
             EXPECT_TRUE(driver.finished());
         },
         "settings"},
    };
    for (const char* fixture : {"every-kind.proj", "nested-short.proj"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fixture) + ": " + c.name);
            OpenedProject p(fixture);
            ASSERT_TRUE(p.session());
            p.lookAround();
            ASSERT_EQ(p.asked, QStringList());
            p.choose({"Form Editor"});
            c.edit(p);
            p.closeProject();
            EXPECT_EQ(p.asked, QStringList{c.parts});
            EXPECT_NE(p.session(), nullptr) << "Cancel keeps the project";
        }
    }
}

} // namespace
