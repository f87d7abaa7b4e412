#include "viewerfixture.h"

#include "views/viewvalues.h"
#include "views/widgetview.h"

#include "support/processortime.h"

#include <QAccessible>
#include <QImage>

#include <functional>

namespace {

// Widgets with megabytes of text on the canvas viewer: opening them, the tap
// that selects them (a press as well on a button) and the repaints that
// follow cost about what a short text costs, and the text still shows.
class LongTexts : public ViewerFixture {
protected:
    static constexpr QRgb ink = 0xFF12EF34;

    struct Costs {
        qint64 open = 0, press = 0, select = 0;
        int inkPixels = 0;
        qsizetype longestName = 0; // of the view and its parts, for assistive tools
    };

    static qsizetype accessibleTextLength(QWidget* widget)
    {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        if (!access)
            return 0;
        return std::max(access->text(QAccessible::Name).size(),
                        access->text(QAccessible::Description).size());
    }

    // Puts a text into a record's map.
    using Fill = std::function<void(PropertyMap&, const QString&)>;

    static Fill under(std::initializer_list<const char*> keys)
    {
        const std::vector<const char*> all(keys);
        return [all](PropertyMap& map, const QString& text) {
            for (const char* key : all)
                map.set(QLatin1String(key), text);
        };
    }

    Costs measure(WidgetType kind, std::initializer_list<const char*> keys, const QString& text)
    {
        return measure(kind, under(keys), text);
    }

    // Adds the widget with the text under each key and draws it, then taps
    // it in the middle (a button's press) and on its rim (which selects it).
    Costs measure(WidgetType kind, const Fill& fill, const QString& text)
    {
        auto record = createWidgetRecord(kind);
        fill(record->properties(), text);
        record->properties().set("widgetFontColor", Color{ink});
        record->properties().set("widgetFontBold", true);
        Costs costs;
        qint64 started = processorMs();
        if (record->isStateful())
            run(AddStatefulWidgetEvent{record});
        else
            run(AddWidgetEvent{record});
        const int id = record->id().value_or(-1);
        auto layer = context.currentForm()->findLayer(id);
        place(layer, 40, 40, 300, 100);
        host->grab();
        costs.open = processorMs() - started;
        const auto tapCost = [&](QPointF point) {
            const qint64 from = processorMs();
            tap(at(point));
            host->grab();
            return processorMs() - from;
        };
        costs.press = tapCost({190, 90});
        const bool wasSelected = layer->selected();
        costs.select = tapCost({100, 43});
        EXPECT_NE(layer->selected(), wasSelected);
        QList<QWidget*> parts = canvas->viewOf(id)->findChildren<QWidget*>();
        parts << canvas->viewOf(id);
        for (QWidget* w : parts)
            costs.longestName = std::max(costs.longestName, accessibleTextLength(w));
        const QImage image = canvas->viewOf(id)->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                costs.inkPixels += image.pixel(x, y) == ink ? 1 : 0;
        run(SelectionChangedEvent{{{id, true}}, true});
        run(ClipboardEvent{KeybShortcat::del});
        EXPECT_EQ(canvas->viewOf(id), nullptr);
        return costs;
    }
    // A long text costs no more than a short one, but for the slack.
    static void expectNoDearer(const Costs& much, const Costs& little, qint64 slack)
    {
        EXPECT_LT(much.open, little.open + slack);
        EXPECT_LT(much.press, little.press + slack);
        EXPECT_LT(much.select, little.select + slack);
    }
};

TEST_F(LongTexts, MegabytesOverImagesAndOnButtonsCostWhatAShortTextCosts)
{
    QString huge;
    while (huge.size() < (5 << 20))
        huge += QStringLiteral("word%1 ").arg(huge.size() % 97);
    const struct {
        const char* name;
        WidgetType kind;
        std::initializer_list<const char*> keys;
    } cases[] = {
        {"image", WidgetType::imageWidget, {"widgetTextOverImage"}},
        {"navigation button", WidgetType::navButtonWidget, {"widgetTextOverImage"}},
        {"back button", WidgetType::backButtonWidget, {"widgetTextOverImage"}},
        {"button", WidgetType::buttonWidget, {"widgetTextUp", "widgetTextDown"}},
        {"pop-up pointer", WidgetType::popUpPointerWidget, {"widgetTextUp", "widgetTextDown"}},
    };
    // Far below the seconds a whole layout took, far above a sanitizer's
    // cost for a box's worth of text.
    const qint64 slack = 250;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Costs little = measure(c.kind, c.keys, QStringLiteral("Pump 1"));
        const Costs much = measure(c.kind, c.keys, huge);
        expectNoDearer(much, little, slack);
        EXPECT_GT(little.inkPixels, 0);
        EXPECT_GT(much.inkPixels, little.inkPixels);
    }
}

// Every other view that lays out a text from its map (a value, a name, a
// title, an option or a card): megabytes of it open and repaint at about the
// cost of a short one, and no part of the view hands assistive tools more than
// a name's length of it.
TEST_F(LongTexts, MegabytesInAnyViewCostWhatAShortTextCostsAndNamesStayShort)
{
    QString huge;
    while (huge.size() < (5 << 20))
        huge += QStringLiteral("word%1 ").arg(huge.size() % 97);
    const auto listUnder = [](const char* key) -> Fill {
        return [key](PropertyMap& map, const QString& text) {
            map.set(QLatin1String(key), makeTextList({text}));
        };
    };
    const struct {
        const char* name;
        WidgetType kind;
        Fill fill;
    } cases[] = {
        {"radial gauge value", WidgetType::radialIndicatorWidget, under({"widgetValue"})},
        {"editable text", WidgetType::editableTextWidget, under({"widgetPrefix", "widgetValue"})},
        {"voice button", WidgetType::voiceButtonWidget, under({"widgetName"})},
        {"slider", WidgetType::sliderWidget, under({"widgetName"})},
        {"dynamic image tip", WidgetType::dynamicImageWidget, under({"widgetTipText"})},
        {"pop-up pointer tip", WidgetType::popUpPointerWidget, under({"widgetTipText"})},
        {"journal title", WidgetType::journalTableWidget, under({"widgetTitle"})},
        {"object table title", WidgetType::objectTableWidget, under({"widgetTitle"})},
        {"chart title", WidgetType::cartesianChartWidget, under({"widgetTitle"})},
        {"radio option", WidgetType::radioButtonsWidget, listUnder("widgetOptionsList")},
        {"dropdown item", WidgetType::dropdownListWidget,
         [&](PropertyMap& map, const QString& text) {
             listUnder("widgetItemsList")(map, text);
             map.set("widgetValue", 1.0);
         }},
        {"navigation card", WidgetType::navScrollWidget,
         [](PropertyMap& map, const QString& text) {
             QStringList cards = ViewValues::texts(map, "widgetTextList");
             cards[0] = text;
             map.set("widgetTextList", makeTextList(cards));
         }},
    };
    const qint64 slack = 250; // as above
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Costs little = measure(c.kind, c.fill, QStringLiteral("Pump 1"));
        const Costs much = measure(c.kind, c.fill, huge);
        expectNoDearer(much, little, slack);
        EXPECT_LE(much.longestName, ViewValues::accessibleTextLimit);
    }
}

} // namespace
