/*
 * Constructors for the four image-kind widget records. Each one sets its kind first. Unless
 * defaults is RecordDefaults::none, it then sets its display name, its size and its property
 * defaults.
 */
#include "imagewidgets.h"

#include "recorddefaults.h"

using namespace Defaults;

ImageWidget::ImageWidget(std::optional<int> id, RecordDefaults defaults) : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::imageWidget);
    // The kind is set before this return, so a record built with none still reports its kind but
    // gets no name, size or defaults.
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("Image Widget", 150.0, 100.0);
    // ImageWidget alone among these removes the binding keys before taking the shared
    // imageWithText defaults.
    removeBindingKeys();
    setDefaults(imageWithText());
}

GifWidget::GifWidget(std::optional<int> id, RecordDefaults defaults) : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::gifWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("Gif Widget", 150.0, 100.0);
    // GifWidget is the only stateful one here; its defaults describe the animated image and its
    // play control.
    setDefaults({
        {"widgetAnimatedImage", "none"},
        {"widgetAnimatedMemoryImage", ""},
        {"widgetGifControl", EnumValue{EnumType::GifControlMenu, GifControlMenu::play}},
        {"widgetGifControlValue", 1},
    });
}

DynamicImageWidget::DynamicImageWidget(std::optional<int> id, RecordDefaults defaults)
    : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::dynamicImageWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("DynamicImage Widget", 150.0, 100.0);
    setDefaults({
        {"widgetTipText", ""},
        {"widgetDynamicImagesList", makeList()},
        {"widgetValue", 0.0},
        {"widgetFitTo", boxFit(ImageFitMode::contain)},
    });
}

QrCodeWidget::QrCodeWidget(std::optional<int> id, RecordDefaults defaults)
    : StatelessWidgetRecord(id, defaults)
{
    setKind(WidgetType::qrCodeWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("QR code Widget", 150.0, 150.0);
    setDefaults({
        {"widgetBarColor", black},
        {"widgetBackgroundColor", white},
        {"widgetValue", 0.0},
    });
}
