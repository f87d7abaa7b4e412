/*
 * Tests small shell parts on their own. Web links open only through a launcher that accepts them.
 * The desktop launcher accepts a web site but not a file or a non-address. The title store reports
 * its starting text and then each event. The about dialog shows two lines and closes on Ok.
 */
#include "shell/aboutdialog.h"
#include "shell/projecttitlestore.h"
#include "shell/weblinks.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Notes each address it is asked to open; allow sets the answer to canOpen.
class RecordingLauncher : public UrlLauncher {
public:
    bool allow = true;
    QList<QUrl> opened;
    bool canOpen(const QUrl&) const override { return allow; }
    void open(const QUrl& url) override { opened << url; }
};

TEST(WebLinks, OpensOnlyWhatTheLauncherAccepts)
{
    RecordingLauncher launcher;
    // The path added to the main site must reach the launcher unchanged.
    openWebLink(launcher, WebLinkSettings{}.mainSite + "/tutorials");
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_EQ(launcher.opened[0].path(), "/tutorials");
    launcher.allow = false;
    openWebLink(launcher, WebLinkSettings{}.cloudService);
    // With allow false, the count stays at 1: nothing is opened.
    EXPECT_EQ(launcher.opened.size(), 1);
}

TEST(WebLinks, DesktopLauncherAcceptsSecureAddressesOnly)
{
    DesktopUrlLauncher launcher;
    EXPECT_TRUE(launcher.canOpen(QUrl(WebLinkSettings{}.secondSite + "/cloud-documetation")));
    EXPECT_FALSE(launcher.canOpen(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(launcher.canOpen(QUrl("not an address")));
}

TEST(ProjectTitleStore, StartsWithNoProjectAndFollowsEvents)
{
    ProjectTitleStore store;
    QObject ctx;
    QStringList seen;
    // The first entry seen comes before any event, from subscribing; the flush then delivers both
    // events in order.
    store.subscribe(&ctx, [&](const auto& s) { seen << titleStripText(s->text); });
    store.add(ProjectTitleChangedEvent{"/work/Plant.proj"});
    store.add(ProjectTitleChangedEvent{""});
    store.flush();
    // An empty path shows the same text as the starting state.
    EXPECT_EQ(seen, QStringList({"No opened project", "/work/Plant.proj", "No opened project"}));
}

TEST(AboutDialog, ShowsNoticeAndVersionWithAnOkButton)
{
    AboutDialog dialog;
    EXPECT_EQ(dialog.accessibleName(), dialog.windowTitle());
    auto* text = dialog.findChild<QLabel*>("aboutText");
    ASSERT_TRUE(text);
    // One line break means exactly two lines of text.
    EXPECT_EQ(text->text().count('\n'), 1);
    auto* ok = dialog.findChild<QPushButton*>();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->accessibleName(), "Ok");
    dialog.show();
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
