/*
 * Maps each widget kind to a function that constructs its view, and makes views from that table.
 * standard() fills one table on its first call and keeps it for the program's life. create() looks
 * up the record's kind, falls back to a placeholder view, and lets mouse events pass through views
 * made for embedded contexts. createView() is shorthand for create() on the standard table.
 */
#include "viewfactory.h"

#include "buttonview.h"
#include "cartesianchartview.h"
#include "dropdownlistview.h"
#include "dynamicimageview.h"
#include "dynamictextview.h"
#include "editabletextview.h"
#include "gifview.h"
#include "imageview.h"
#include "journaltableview.h"
#include "labelview.h"
#include "levelindicatorview.h"
#include "navscrollview.h"
#include "objecttableview.h"
#include "pagelistview.h"
#include "placeholderview.h"
#include "popupcontainerview.h"
#include "popuppointerview.h"
#include "qrcodeview.h"
#include "radialindicatorview.h"
#include "radiobuttonsview.h"
#include "sliderview.h"
#include "voicebuttonview.h"
#include "watermarkview.h"

namespace {
// One captureless lambda per view class: it only calls that class's constructor with the record,
// context and parent passed on.
template <class View> ViewFactory::Maker maker()
{
    return [](const WidgetRecordPtr& record, const ViewContextPtr& context, QWidget* parent) -> WidgetView* {
        return new View(record, context, parent);
    };
}
} // namespace

const ViewFactory& ViewFactory::standard()
{
    // A function-local static built by an immediately called lambda: it is initialised once on the
    // first call, even with concurrent callers, and is const afterwards, so nothing can add to it.
    static const ViewFactory factory = [] {
        ViewFactory f;
        f.add(WidgetType::labelWidget, maker<LabelView>());
        f.add(WidgetType::editableTextWidget, maker<EditableTextView>());
        f.add(WidgetType::dynamicTextWidget, maker<DynamicTextView>());
        f.add(WidgetType::voiceButtonWidget, maker<VoiceButtonView>());
        f.add(WidgetType::watermarkWidget, maker<WatermarkView>());
        // Three kinds share ImageView. Because add() assigns into the map, a second add() for the
        // same kind would replace the earlier maker.
        f.add(WidgetType::navButtonWidget, maker<ImageView>());
        f.add(WidgetType::backButtonWidget, maker<ImageView>());
        f.add(WidgetType::imageWidget, maker<ImageView>());
        f.add(WidgetType::dynamicImageWidget, maker<DynamicImageView>());
        f.add(WidgetType::qrCodeWidget, maker<QrCodeView>());
        f.add(WidgetType::buttonWidget, maker<ButtonView>());
        f.add(WidgetType::popUpPointerWidget, maker<PopUpPointerView>());
        f.add(WidgetType::levelIndicatorWidget, maker<LevelIndicatorView>());
        f.add(WidgetType::radialIndicatorWidget, maker<RadialIndicatorView>());
        f.add(WidgetType::sliderWidget, maker<SliderView>());
        f.add(WidgetType::gifWidget, maker<GifView>());
        f.add(WidgetType::pageListWidget, maker<PageListView>());
        f.add(WidgetType::navScrollWidget, maker<NavScrollView>());
        f.add(WidgetType::radioButtonsWidget, maker<RadioButtonsView>());
        f.add(WidgetType::dropdownListWidget, maker<DropdownListView>());
        f.add(WidgetType::cartesianChartWidget, maker<CartesianChartView>());
        f.add(WidgetType::journalTableWidget, maker<JournalTableView>());
        f.add(WidgetType::objectTableWidget, maker<ObjectTableView>());
        f.add(WidgetType::popUpContainerWidget, maker<PopUpContainerView>());
        return f;
    }();
    return factory;
}

WidgetView* ViewFactory::create(const WidgetRecordPtr& record, const ViewContextPtr& context,
                                QWidget* parent) const
{
    // A null record gives null; every other record gets a view.
    if (!record)
        return nullptr;
    auto it = m_makers.find(record->kind());
    // Kinds missing from the table get a PlaceholderView instead of null.
    WidgetView* view = it != m_makers.end() ? it->second(record, context, parent)
                                            : new PlaceholderView(record, context, parent);
    // Embedded views only draw, so mouse events go to the widget beneath them. A null context is
    // accepted and treated as not embedded.
    if (context && context->embedded)
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

WidgetView* createView(const WidgetRecordPtr& record, const ViewContextPtr& context, QWidget* parent)
{
    return ViewFactory::standard().create(record, context, parent);
}
