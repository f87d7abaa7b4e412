/*
 * Checks the scrolling card list view built for a nav scroll record. The `NavList` fixture gives
 * every test the following: an assets folder holding a solid magenta arrow, scripted dialogs, and
 * a counter for tab reselects. The view keeps three parallel lists (texts, images, routes) and a
 * count under the NavScrollLists keys. Count edits, swipe deletes and taps on a card's parts
 * change those lists, and taps reach them only through the dialogs. Drawings are checked on
 * transparent images, so the view's own colours can be told apart.
 */
#include "views/navscrolllists.h"
#include "views/navscrollview.h"
#include "views/viewfactory.h"
#include "views/viewvalues.h"

#include "uikit/swiperow.h"

#include "model/widgetrecords.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace Lists = NavScrollLists;

// Dialogs that answer as the test says and count what was asked.
struct ScriptedDialogs : ViewDialogs {
    // Each dialog returns whatever answer the test stored beforehand.
    std::optional<QString> route, file, text;
    bool yes = false;
    // `asked` grows by one entry per dialog opened, and file picks record their extensions joined
    // by commas, so a test can compare the whole sequence.
    QStringList asked;
    QString shownText;
    std::optional<QString> pickRoute(QWidget*) override
    {
        asked << "route";
        return route;
    }
    std::optional<QString> pickImageFile(const QStringList& extensions, QWidget*) override
    {
        asked << "file:" + extensions.join(',');
        return file;
    }
    std::optional<QString> inputDescription(const QString& current, QWidget*) override
    {
        asked << "text";
        shownText = current;
        return text;
    }
    bool confirmDelete(QWidget*) override
    {
        asked << "delete";
        return yes;
    }
};

struct NavList {
    QTemporaryDir assets;
    WidgetRecordPtr record = createWidgetRecord(WidgetType::navScrollWidget, 2);
    ViewContextPtr context = std::make_shared<ViewContext>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    int reselected = 0;
    std::unique_ptr<NavScrollView> view;

    NavList()
    {
        // The arrow is solid magenta so that the centre of a card's picture can be matched by
        // colour.
        QImage arrow(24, 24, QImage::Format_ARGB32);
        arrow.fill(0xFFFF00FF);
        arrow.save(assets.filePath("fwd.png"));
        context->assetsDir = assets.path();
        context->dialogs = dialogs;
        // This counts each time the view asks for the tab to be reselected. A confirmed delete is
        // expected to ask once.
        context->reselectTab = [this] { ++reselected; };
    }
    PropertyMap& map() { return record->properties(); }
    void make(QSize size = {300, 400})
    {
        // The factory returns the base view type. This record type yields a `NavScrollView`, so
        // the cast lets the tests reach its cards and rows.
        view.reset(static_cast<NavScrollView*>(createView(record, context)));
        view->resize(size);
        view->show();
        QCoreApplication::processEvents();
    }
    // A count edit as the canvas passes it on: the frame stores the number
    // truncated, then the views are told.
    void editCount(double n)
    {
        // The map stores 12 for 12.6, while the notice still carries 12.6.
        map().set(Lists::keyCount, std::trunc(n));
        context->bus->notify({ViewNotice::Kind::propertyChanged, 2, Lists::keyCount, n});
        QCoreApplication::processEvents();
    }
    QStringList list(const QString& key) { return ViewValues::texts(map(), key); }
    // Drawn on a see-through image, without a window background.
    QImage image()
    {
        // Filling with transparent makes the rounded corners read alpha 0.
        QImage img(view->size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        view->render(&img, {}, {}, QWidget::DrawChildren);
        return img;
    }
    void tap(int card, QPointF at)
    {
        NavScrollCard* c = view->cards()[size_t(card)];
        // The press carries the left button held; the release carries no buttons. Both are sent at
        // the same local point.
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, c->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(c, &e);
        }
        QCoreApplication::processEvents();
    }
};

// A padding of 20 leaves the plate visible at x 10 and y 10. The first card starts at (20, 20) and
// is 100 high, and there are ten cards by default.
TEST(NavScrollView, PlatePaddingAndCards)
{
    NavList n;
    n.map().set("widgetPlateColor", Color{0xFF1565C0});
    n.map().set("widgetCardColor", Color{0xFF2E7D32});
    n.map().set("widgetPadding", 20.0);
    n.make();
    const QImage img = n.image();
    // Corners are rounded; the padding shows the plate.
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(img.pixel(10, 200), 0xFF1565C0u);
    EXPECT_EQ(img.pixel(150, 10), 0xFF1565C0u);
    // Inside the first card, away from its picture and text.
    EXPECT_EQ(img.pixel(20 + 4, 20 + 50), 0xFF2E7D32u);
    NavScrollCard* first = n.view->cards().front();
    EXPECT_EQ(first->height(), 100);
    EXPECT_EQ(first->look().text, "0) define the Label text here");
    EXPECT_EQ(n.view->cards().size(), 10u);
}

TEST(NavScrollView, ThePlateShowsBetweenBesideAndBelowTheCards)
{
    // Under the dark theme's near-black window colour, as in the program.
    NavList n;
    n.map().set("widgetPlateColor", Color{0xFF1565C0});
    n.map().set("widgetCardColor", Color{0xFF2E7D32});
    n.map().set("widgetPadding", 20.0);
    n.make();
    QPalette dark = n.view->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(0xFF121212));
    n.view->setPalette(dark);
    auto isPlate = [](QRgb c) { return c == 0xFF1565C0u; };
    // The gap under the first card, ten cards in 360 pixels: the scroll bar.
    QImage img = n.image();
    EXPECT_TRUE(isPlate(img.pixel(100, 20 + 100 + NavScrollView::cardGap / 2)));
    QScrollBar* bar = n.view->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // Thirty pixels up from the bottom of the bar lies in its groove, below the handle. The scan
    // runs across the bar's whole width there.
    const QPoint groove = bar->mapTo(n.view.get(), QPoint(bar->width() / 2, bar->height() - 30));
    int plate = 0;
    for (int dx = -bar->width() / 2; dx < bar->width() - bar->width() / 2; ++dx)
        plate += isPlate(img.pixel(groove + QPoint(dx, 0))) ? 1 : 0;
    EXPECT_GE(plate, bar->width() / 2) << "the scroll bar's strip hides the plate";
    // Two cards leave the list's lower part empty.
    n.editCount(2);
    img = n.image();
    EXPECT_TRUE(isPlate(img.pixel(100, 300)));
    // With two cards, the plate shows just under the second card's gap and also further down at y
    // 300.
    EXPECT_TRUE(isPlate(img.pixel(100, 20 + 2 * 100 + NavScrollView::cardGap + 5)));
}

TEST(NavScrollView, TheLeadingPictureShowsOnlyWhenAsked)
{
    NavList n;
    n.map().set("widgetCardColor", Color{0xFF2E7D32});
    n.make();
    NavScrollCard* card = n.view->cards().front();
    auto pictureCentre = [&] {
        const QPoint at = card->mapTo(n.view.get(), card->pictureRect().center().toPoint());
        return n.image().pixel(at);
    };
    // The default first card shows the arrow from the assets folder.
    EXPECT_EQ(pictureCentre(), 0xFFFF00FFu); // the shipped arrow
    const QRectF withPicture = card->textRect();
    const QRectF picture = card->pictureRect();
    n.map().set("widgetToShowLeadingImage", false);
    // Once the picture is hidden it takes no room, and the text starts further left.
    n.view->redraw();
    EXPECT_TRUE(card->pictureRect().isEmpty());
    EXPECT_LT(card->textRect().left(), withPicture.left());
    const QPoint at = card->mapTo(n.view.get(), picture.center().toPoint());
    EXPECT_NE(n.image().pixel(at), 0xFFFF00FFu);
}

TEST(NavScrollView, CountEditsGrowAndCutTheThreeLists)
{
    struct Case {
        double to;
        int count;
        QString lastText;
    };
    // Growing past ten adds entries numbered from 0, so index 10 holds "text (0)". Cutting keeps
    // the first entries. A negative count gives 0. A huge count stops at `maxCards`.
    const Case cases[] = {
        {12, 12, "text (1)"},
        {7, 7, "6) define the Label text here"},
        {12.6, 12, "text (1)"},
        {-1, 0, ""},
        {1e9, Lists::maxCards, QString("text (%1)").arg(Lists::maxCards - 11)},
        {10, 10, "9) define the Label text here"},
    };
    for (const Case& c : cases) {
        NavList n;
        n.make();
        n.editCount(c.to);
        EXPECT_EQ(n.map().value(Lists::keyCount), PropertyValue(c.count)) << c.to;
        EXPECT_EQ(n.view->cardCount(), c.count) << c.to;
        EXPECT_EQ(n.view->cards().size(), size_t(c.count)) << c.to;
        for (const QString& key : {Lists::keyTexts, Lists::keyImages, Lists::keyRoutes})
            EXPECT_EQ(n.list(key).size(), c.count) << c.to << " " << key.toStdString();
        // For a count of 0, `value(-1)` yields an empty string.
        EXPECT_EQ(n.list(Lists::keyTexts).value(c.count - 1), c.lastText) << c.to;
        if (c.count == 12) {
            EXPECT_EQ(n.list(Lists::keyTexts)[10], "text (0)");
        }
    }
}

TEST(NavScrollView, OtherEditsAndBrokenNumbersLeaveTheCount)
{
    NavList n;
    n.make();
    // A count notice for another widget's id, or with a value that is not a number, leaves the ten
    // cards as they are.
    n.context->bus->notify({ViewNotice::Kind::propertyChanged, 5, Lists::keyCount, 3});
    n.context->bus->notify({ViewNotice::Kind::propertyChanged, 2, Lists::keyCount, "many"});
    EXPECT_EQ(n.view->cardCount(), 10);
    EXPECT_EQ(n.list(Lists::keyTexts).size(), 10);
    // Another widget's font edit restyles the cards.
    n.map().set("widgetFontSize", 30.0);
    n.context->bus->notify({ViewNotice::Kind::propertyChanged, 5, "widgetFontSize", 30.0});
    EXPECT_EQ(n.view->cards()[0]->look().font.pixelSize(), 30);
}

// Shown, lists shorter than the count stay as read (looking at a form is no
// edit); the cards past their end read empty, and an edit pads them.
TEST(NavScrollView, ListsShorterThanTheCountStayAsReadUntilAnEdit)
{
    NavList n;
    // Only two texts and no routes are stored for a count of 4.
    n.map().set(Lists::keyTexts, makeTextList({"a", "b"}));
    n.map().remove(Lists::keyRoutes);
    n.map().set(Lists::keyCount, 4);
    n.make();
    EXPECT_EQ(n.list(Lists::keyTexts), QStringList({"a", "b"}));
    EXPECT_FALSE(n.map().contains(Lists::keyRoutes));
    ASSERT_EQ(n.view->cards().size(), 4u);
    EXPECT_EQ(n.view->cards()[1]->look().text, "b");
    EXPECT_EQ(n.view->cards()[3]->look().text, "");
    n.dialogs->route = "Main";
    // Tapping card 3 opens the route dialog, and storing the pick pads the routes list out to
    // four.
    n.view->tapCard(3, NavScrollCard::Part::card);
    EXPECT_EQ(n.list(Lists::keyRoutes).size(), 4);
    EXPECT_EQ(n.list(Lists::keyRoutes)[3], "Main");
    // A count raised from short lists adds cards after the four.
    n.editCount(5);
    EXPECT_EQ(n.view->cardCount(), 5);
    EXPECT_EQ(n.list(Lists::keyTexts).size(), 5);
    EXPECT_EQ(n.list(Lists::keyTexts).value(1), "b");
    // A huge stored count shows a bounded list and is not written back.
    NavList huge;
    huge.map().set(Lists::keyCount, 1e12);
    huge.make();
    EXPECT_EQ(huge.view->cardCount(), Lists::maxCards);
    EXPECT_EQ(huge.map().value(Lists::keyCount), PropertyValue(1e12));
}

// The route "R3" at index 3 marks which entry must leave. Both a yes and a no answer are tried.
TEST(NavScrollView, SwipeDeleteAsksAndRemovesOnYesOnly)
{
    for (bool yes : {true, false}) {
        NavList n;
        n.map().set(Lists::keyRoutes, makeTextList({"", "", "", "R3", "", "", "", "", "", ""}));
        n.make();
        n.dialogs->yes = yes;
        const QStringList texts = n.list(Lists::keyTexts);
        SwipeRow* row = n.view->rows()[3];
        // A swipe of the row's full width asks for the delete once.
        row->swipeBy(-row->width()); // to the left; the right works alike
        QCoreApplication::processEvents();
        EXPECT_EQ(n.dialogs->asked, QStringList{"delete"});
        if (yes) {
            QStringList expected = texts;
            expected.removeAt(3);
            EXPECT_EQ(n.list(Lists::keyTexts), expected);
            EXPECT_FALSE(n.list(Lists::keyRoutes).contains("R3"));
            EXPECT_EQ(n.list(Lists::keyImages).size(), 9);
            EXPECT_EQ(n.map().value(Lists::keyCount), PropertyValue(9));
            EXPECT_EQ(n.view->cards().size(), 9u);
            EXPECT_EQ(n.view->cards()[3]->look().text, texts[4]);
            EXPECT_EQ(n.reselected, 1);
            // It slides out, the gap closes, and the row goes.
            QPointer<SwipeRow> gone(row);
            // The row is removed only after its slide-out and closing animations, so the test
            // waits up to 30 seconds for the pointer to clear.
            EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 30000));
        } else {
            EXPECT_EQ(n.list(Lists::keyTexts), texts);
            EXPECT_EQ(n.map().value(Lists::keyCount), PropertyValue(10));
            // On no, the row springs back to offset 0.
            EXPECT_EQ(row->offset(), 0);
            EXPECT_EQ(n.reselected, 0);
        }
    }
}

TEST(NavScrollView, TapsOnCardPictureAndTextOpenTheirDialogs)
{
    struct Case {
        const char* part;
        std::optional<QString> answer;
        QString asked;
        QString key;
        QString stored;
    };
    const Case cases[] = {
        {"card", "Main", "route", Lists::keyRoutes, "Main"},
        {"card", std::nullopt, "route", Lists::keyRoutes, ""},
        {"picture", "/pics/a.png", "file:jpg,png,bmp", Lists::keyImages, "/pics/a.png"},
        {"picture", std::nullopt, "file:jpg,png,bmp", Lists::keyImages, ""},
        {"text", "Boilers", "text", Lists::keyTexts, "Boilers"},
        {"text", std::nullopt, "text", Lists::keyTexts, "1) define the Label text here"},
    };
    for (const Case& c : cases) {
        NavList n;
        n.make();
        n.dialogs->route = n.dialogs->file = n.dialogs->text = c.answer;
        NavScrollCard* card = n.view->cards()[1];
        const QString part = c.part;
        // Taps land on the centre of the picture or the text, or 3 pixels inside the card's top
        // right corner for the card itself.
        const QPointF at = part == "picture" ? card->pictureRect().center()
                           : part == "text"  ? card->textRect().center()
                                             : QPointF(card->width() - 3, 3);
        n.tap(1, at);
        EXPECT_EQ(n.dialogs->asked, QStringList{c.asked}) << c.part;
        EXPECT_EQ(n.list(c.key)[1], c.stored) << c.part;
        // The other cards keep theirs.
        EXPECT_EQ(n.list(c.key)[0], part == "text" ? "0) define the Label text here" : "") << c.part;
        if (part == "text") {
            EXPECT_EQ(n.dialogs->shownText, "1) define the Label text here");
        }
        if (part == "card" && c.answer) {
            // A stored route shows in the card's tooltip behind an arrow.
            EXPECT_EQ(card->toolTipText(), "-->Main");
        }
        if (part == "picture" && c.answer) {
            EXPECT_EQ(card->shownImageFile(), "/pics/a.png");
        }
    }
}

TEST(NavScrollView, APickedPictureReturnsWithTheLeadingPicture)
{
    NavList n;
    n.make();
    n.dialogs->file = "/pics/b.png";
    // The picked file is stored for card 0 before the leading picture is turned off and back on,
    // with a notice after each change.
    n.view->tapCard(0, NavScrollCard::Part::picture);
    n.map().set("widgetToShowLeadingImage", false);
    n.context->bus->notify({ViewNotice::Kind::propertyChanged, 2, "widgetToShowLeadingImage", false});
    n.map().set("widgetToShowLeadingImage", true);
    n.context->bus->notify({ViewNotice::Kind::propertyChanged, 2, "widgetToShowLeadingImage", true});
    // Rebuilt without the pick, but showing the stored picture.
    EXPECT_TRUE(n.view->cards()[0]->pickedImage().isEmpty());
    EXPECT_EQ(n.view->cards()[0]->shownImageFile(), "/pics/b.png");
    EXPECT_FALSE(n.view->cards()[0]->pictureRect().isEmpty());
}

TEST(NavScrollView, EmbeddedListsOpenNothing)
{
    NavList n;
    // The view is embedded and has no dialogs: tapping must do nothing. The view ignores the mouse
    // and its rows take no focus.
    n.context->embedded = true;
    n.context->dialogs = nullptr;
    n.make();
    n.view->tapCard(0, NavScrollCard::Part::card);
    EXPECT_TRUE(n.view->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(n.view->rows()[0]->focusPolicy(), Qt::NoFocus);
}

} // namespace
