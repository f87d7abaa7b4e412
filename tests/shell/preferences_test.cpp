#include "shell/projectpropertiesdialog.h"

#include "channels/channelsfile.h"
#include "channels/channeltreenodefactory.h"
#include "project/projectsession.h"
#include "shell/rootapp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Fixture {
    std::shared_ptr<ProjectSession> session = newProjectSession("/work/Plant", ProjectRatio{});
    std::optional<QString> picked;
    std::optional<QString> form;
    QStringList askedExtensions;
    PreferencesSeams seams()
    {
        PreferencesSeams s;
        s.pickFile = [this](const QStringList& ext) {
            askedExtensions = ext;
            return picked;
        };
        s.pickMainForm = [this] { return form; };
        s.assetsDir = "/nowhere";
        return s;
    }
};

TEST(Preferences, EmptyDescriptionGetsTheDefaultAtOnce)
{
    Fixture f;
    ProjectPropertiesDialog dialog(*f.session, f.seams());
    dialog.reject();
    EXPECT_EQ(f.session->project->description, ProjectPropertiesDialog::defaultDescription());
    EXPECT_EQ(dialog.rowText("channels"), "/work/Plant.mdb");
    EXPECT_EQ(dialog.rowText("mainForm"), "not defined");
    EXPECT_EQ(dialog.windowTitle(), dialog.accessibleName());
}

TEST(Preferences, ChannelsFileAppliesOnlyOnClose)
{
    for (bool close : {true, false}) {
        Fixture f;
        f.picked = QString("/other/Lines.mdb");
        ProjectPropertiesDialog dialog(*f.session, f.seams());
        dialog.chooseChannelsFile();
        EXPECT_EQ(f.askedExtensions, QStringList{"mdb"});
        EXPECT_EQ(dialog.rowText("channels"), "/other/Lines.mdb");
        if (close)
            dialog.pressClose();
        else
            dialog.reject();
        const QString expected = close ? "/other/Lines.mdb" : "/work/Plant.mdb";
        EXPECT_EQ(f.session->channelsFilePath, expected) << close;
        EXPECT_EQ(f.session->project->channelsConfigName, expected) << close;
    }
}

TEST(Preferences, MainFormThumbnailJournalAndDescriptionChangeTheRecordAtOnce)
{
    QTemporaryDir dir;
    const QString png = dir.path() + "/thumb.png";
    QImage(8, 8, QImage::Format_ARGB32).save(png);
    Fixture f;
    f.session->project->splashImage = QString("/img/splash.png");
    ProjectPropertiesDialog dialog(*f.session, f.seams());
    EXPECT_EQ(dialog.rowText("splash"), "/img/splash.png");
    f.form = QString("main");
    dialog.chooseMainForm();
    EXPECT_EQ(f.session->project->mainForm, QString("main"));
    f.form.reset();
    dialog.chooseMainForm();
    EXPECT_EQ(f.session->project->mainForm, QString("main"));
    f.picked = png;
    dialog.chooseThumbnail();
    EXPECT_EQ(f.askedExtensions, QStringList({"jpg", "png"}));
    EXPECT_EQ(f.session->project->thumbnail, png);
    dialog.findChild<QCheckBox*>("journal")->setChecked(true);
    EXPECT_TRUE(f.session->project->toKeepJournal);
    dialog.findChild<QPlainTextEdit*>("description")->setPlainText("Boiler house");
    EXPECT_EQ(f.session->project->description, "Boiler house");
    dialog.reject();
    EXPECT_EQ(f.session->project->thumbnail, png);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project in a folder of its own, with a channels file of its own and
// three other choices beside it: a file that reads, one missing, one broken.
struct ChannelsChoiceFixture : Fixture {
    QTemporaryDir dir;
    ChannelCounters counters;
    ChannelTreeNodePtr openTree;
    QStringList messages;
    int replaced = 0;
    QString readable = dir.filePath("Lines.mdb");
    QString missing = dir.filePath("New.mdb");
    QString broken = dir.filePath("Broken.mdb");

    ChannelsChoiceFixture()
    {
        session = newProjectSession(dir.filePath("Plant"), ProjectRatio{});
        openTree = newProjectChannelTree(counters);
        session->channelTreeRoot = openTree;
        ChannelCounters elsewhere;
        auto other = newProjectChannelTree(elsewhere);
        auto connection = addConnectionNode(elsewhere, *other, "Boilers");
        addConnectionFolderNode(elsewhere, *connection, "Pumps");
        EXPECT_TRUE(writeChannelsFile(readable, *other).isEmpty());
        QFile bad(broken);
        EXPECT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("{ not a channels file");
    }
    PreferencesSeams choiceSeams()
    {
        PreferencesSeams s = seams();
        s.counters = &counters;
        s.showMessage = [this](const QString& text) { messages << text; };
        s.treeReplaced = [this] { ++replaced; };
        return s;
    }
};

TEST(Preferences, ChosenChannelsFileThatReadsBecomesTheTreeOnClose)
{
    ChannelsChoiceFixture f;
    const QByteArray onDisk = bytesOf(f.readable);
    const qint64 keysBefore = f.counters.nodeKeyCounter;
    const ProjectRecord* record = f.session->project.get();
    {
        // Dismissed: nothing of the choice stays.
        f.picked = f.readable;
        ProjectPropertiesDialog dialog(*f.session, f.choiceSeams());
        dialog.chooseChannelsFile();
        dialog.reject();
        EXPECT_EQ(f.session->channelTreeRoot, f.openTree);
        EXPECT_EQ(f.counters.nodeKeyCounter, keysBefore);
    }
    ProjectPropertiesDialog dialog(*f.session, f.choiceSeams());
    dialog.chooseChannelsFile();
    EXPECT_EQ(dialog.rowText("channels"), f.readable);
    dialog.pressClose();
    EXPECT_EQ(f.session->project.get(), record);
    EXPECT_EQ(f.session->channelsFilePath, f.readable);
    EXPECT_EQ(f.session->project->channelsConfigName, f.readable);
    ASSERT_NE(f.session->channelTreeRoot, f.openTree);
    EXPECT_EQ(f.session->channelTreeRoot->children->last()->connectionName, "Boilers");
    EXPECT_EQ(f.replaced, 1);
    // Keys stay unique over the run; new ids come after the file's largest.
    EXPECT_GE(f.session->channelTreeRoot->key, keysBefore);
    EXPECT_GT(f.counters.nodeKeyCounter, f.session->channelTreeRoot->children->last()->key);
    EXPECT_GT(f.counters.nodeIdCounter, *f.session->channelTreeRoot->children->last()->children->last()->id);
    EXPECT_EQ(bytesOf(f.readable), onDisk);
}

TEST(Preferences, ChosenChannelsFileThatDoesNotExistIsWhereTheNextSaveWrites)
{
    ChannelsChoiceFixture f;
    f.picked = f.missing;
    ProjectPropertiesDialog dialog(*f.session, f.choiceSeams());
    dialog.chooseChannelsFile();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].contains(f.missing));
    EXPECT_TRUE(f.messages[0].contains("does not exist"));
    dialog.pressClose();
    EXPECT_EQ(f.session->channelsFilePath, f.missing);
    EXPECT_EQ(f.session->project->channelsConfigName, f.missing);
    EXPECT_EQ(f.session->channelTreeRoot, f.openTree);
    EXPECT_EQ(f.replaced, 0);
    EXPECT_FALSE(QFile::exists(f.missing));
}

TEST(Preferences, ChosenChannelsFileThatDoesNotReadIsRefusedByName)
{
    ChannelsChoiceFixture f;
    const QString before = f.session->channelsFilePath;
    const QByteArray onDisk = bytesOf(f.broken);
    f.picked = f.broken;
    ProjectPropertiesDialog dialog(*f.session, f.choiceSeams());
    dialog.chooseChannelsFile();
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].contains(f.broken));
    EXPECT_EQ(dialog.rowText("channels"), before);
    dialog.pressClose();
    EXPECT_EQ(f.session->channelsFilePath, before);
    EXPECT_EQ(f.session->project->channelsConfigName, before);
    EXPECT_EQ(f.session->channelTreeRoot, f.openTree);
    EXPECT_EQ(bytesOf(f.broken), onDisk);
}

class NoLinks : public UrlLauncher {
public:
    bool canOpen(const QUrl&) const override { return false; }
    void open(const QUrl&) override {}
};

TEST(Preferences, FileMenuOpensTheDialogOnTheOpenProject)
{
    QTemporaryDir dir;
    RootApp root(std::make_unique<NoLinks>());
    root.seams().askNewProject = [] { return std::optional<ProjectRatio>(ProjectRatio{}); };
    root.seams().pickSaveFile = [&dir](const QString&) {
        return std::optional<QString>(dir.filePath("Plant"));
    };
    root.mainPage().menu()->item({"File", "New", "Project"})->trigger();
    root.vars().designerStore->flush();
    root.vars().channelTreeStore->flush();
    ASSERT_TRUE(root.vars().session());
    QString title, channels;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<ProjectPropertiesDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            channels = dialog->rowText("channels");
            dialog->reject();
        }
    });
    root.mainPage().menu()->item({"File", "Preferences"})->trigger();
    EXPECT_EQ(title, "Preferences");
    EXPECT_EQ(channels, dir.filePath("Plant.mdb"));
    EXPECT_EQ(root.vars().session()->project->description, ProjectPropertiesDialog::defaultDescription());
}

} // namespace
