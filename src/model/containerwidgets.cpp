/*
 * Builds three container widget records. Each constructor sets its kind first and then, unless
 * asked for no defaults, its display name, size and default properties. All three card lists of
 * the navigation scroll widget are cardsCount long, so each card has an image entry, a label and a
 * route.
 */
#include "containerwidgets.h"

#include "recorddefaults.h"

using namespace Defaults;

namespace {
// Changing this changes widgetCardsCount and the length of all three card lists together, which
// keeps them in step.
constexpr int cardsCount = 10;

// Gives count copies of text, or an empty list for 0. An empty text here starts each card with no
// image and no route.
SharedList repeatedText(const QString& text, int count)
{
    auto list = makeList();
    for (int i = 0; i < count; ++i)
        list->emplace_back(text);
    return list;
}

// Labels count from 0: for 3 they read "0) define the Label text here", then "1) …" and "2) …".
SharedList numberedLabels(int count)
{
    auto list = makeList();
    for (int i = 0; i < count; ++i)
        list->emplace_back(QString::number(i) + QStringLiteral(") define the Label text here"));
    return list;
}
} // namespace

NavScrollWidget::NavScrollWidget(std::optional<int> id, RecordDefaults defaults)
    : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::navScrollWidget);
    // A record made with RecordDefaults::none keeps only its kind, and its properties are set
    // afterwards, as when a form is read from a file.
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("Navigation Scroll Widget", 200.0, 200.0);
    removeBindingKeys();
    setDefaults({
        {"widgetPadding", 10.0},
        {"widgetCardHeight", 100.0},
        {"widgetCardsCount", cardsCount},
        {"widgetCardColor", Color{Colors::grey().shades->at(800)}},
        {"widgetPlateColor", Color{0x8AFFFFFF}},
        {"widgetImageList", repeatedText({}, cardsCount)},
        {"widgetToShowLeadingImage", true},
        {"widgetTextList", numberedLabels(cardsCount)},
        {"widgetRouteList", repeatedText({}, cardsCount)},
        {"widgetFontSize", fontSize},
        {"widgetFontColor", white},
        {"widgetFontBold", false},
        {"widgetFontItalic", false},
    });
}

PageListWidget::PageListWidget(std::optional<int> id, RecordDefaults defaults)
    : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::pageListWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("PageList Widget", 600.0, 500.0);
    removeBindingKeys();
    setDefaults({
        {"widgetPagesList", makeList()},
        {"widgetValue", 0.0},
    });
}

PopUpContainerWidget::PopUpContainerWidget(std::optional<int> id, RecordDefaults defaults)
    : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::popUpContainerWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("PopUpContainer Widget", 200.0, 200.0);
    removeBindingKeys();
    setDefaults({
        {"widgetUseCrossButtonToClose", true},
        {"widgetInitialPopUpVisible", 0},
        {"widgetInitialPopUpAlias", ""},
        {"widgetIsFloating", false},
        {"widgetPopUpHide", false},
        {"widgetBackgroundColor", transparent},
        {"widgetListOfPopUpForms", makeList()},
        {"widgetSlideDirection", EnumValue{EnumType::SlideDirection, SlideDirection::up}},
    });
}
