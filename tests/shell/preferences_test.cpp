#include "shell/projectpropertiesdialog.h"

#include "project/projectsession.h"

#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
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

} // namespace
