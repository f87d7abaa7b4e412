/*
 * Constructors for the button-like widget records. Each sets its kind first; then, unless
 * RecordDefaults::none is asked for, it sets a name, a size and its default properties. NavButton,
 * BackButton and PopUpPointer clear their binding keys before their defaults are given.
 */
#include "buttonwidgets.h"

#include "recorddefaults.h"

using namespace Defaults;

ButtonWidget::ButtonWidget(std::optional<int> id, RecordDefaults defaults)
    : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::buttonWidget);
    // A record made with RecordDefaults::none keeps only its kind, with no name, size or defaults.
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("Button Widget", 100.0, 50.0);
    // Both widgetValue and widgetNotFixedValue start at 0, with widgetIsFixed true.
    setDefaults({
        {"widgetbackgroundImageUp", "default"},
        {"widgetbackgroundImageDown", "default"},
        {"widgetbackgroundImageFitTo", boxFit(ImageFitMode::contain)},
        {"widgetTextUp", "textUp"},
        {"widgetTextDown", "textDown"},
        {"widgetFontSize", fontSize},
        {"widgetFontColor", black},
        {"widgetFontBold", false},
        {"widgetFontItalic", false},
        {"widgetIsFixed", true},
        {"widgetValue", 0},
        {"widgetNotFixedValue", 0},
    });
}

NavButtonWidget::NavButtonWidget(std::optional<int> id, RecordDefaults defaults)
    : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::navButtonWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("NavButton Widget", 100.0, 100.0);
    // The binding keys are cleared before any defaults are set, so the defaults that follow are
    // not removed.
    removeBindingKeys();
    // The route default comes first, then the image-with-text set that BackButtonWidget shares.
    setDefaults({{"widgetRoute", "none"}});
    setDefaults(imageWithText());
}

BackButtonWidget::BackButtonWidget(std::optional<int> id, RecordDefaults defaults)
    : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::backButtonWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("BackButton Widget", 100.0, 100.0);
    removeBindingKeys();
    setDefaults(imageWithText());
}

PopUpPointerWidget::PopUpPointerWidget(std::optional<int> id, RecordDefaults defaults)
    : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::popUpPointerWidget);
    if (defaults == RecordDefaults::none)
        return;
    // This record derives from StatefulWidgetRecord, like ButtonWidget, yet its binding keys are
    // cleared as for the stateless navigation buttons.
    setNameAndSize("PopUpPointerWidget Widget", 100.0, 50.0);
    removeBindingKeys();
    setDefaults({
        {"widgetTipText", ""},
        {"widgetTargetPopUpContainer", 0},
        {"widgetTargetPopUp", 0},
        {"widgetPopUpFormAlias", ""},
        {"widgetbackgroundImageUp", "default"},
        {"widgetbackgroundImageDown", "default"},
        {"widgetbackgroundImageFitTo", boxFit(ImageFitMode::contain)},
        {"widgetBackgroundColor", Null{}},
        {"widgetTextUp", "textUp"},
        {"widgetTextDown", "textDown"},
        {"widgetFontSize", fontSize},
        {"widgetFontColor", black},
        {"widgetFontBold", false},
        {"widgetFontItalic", false},
        {"widgetIsFixed", true},
        {"widgetValue", 0},
    });
}

VoiceButtonWidget::VoiceButtonWidget(std::optional<int> id, RecordDefaults defaults)
    : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::voiceButtonWidget);
    if (defaults == RecordDefaults::none)
        return;
    // The voice button gets a name and size only, with no defaults of its own.
    setNameAndSize("VoiceButton Widget", 150.0, 100.0);
}
