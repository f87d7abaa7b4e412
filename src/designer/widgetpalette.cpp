/*
 * Builds the panel of widget entries from a fixed table and shows or hides it as the designer
 * state changes. paletteItems gives one static table whose rows carry text, widget kind, chart
 * type, stateful flag and glyph. The constructor makes one PaletteEntry per row, whose action
 * makes a record with makePaletteRecord and adds AddStatefulWidgetEvent or AddWidgetEvent to the
 * store. The store subscription calls rebuild on every state, which changes the entry list's
 * visibility only when shouldShow's answer changes.
 */
#include "widgetpalette.h"

#include "paletteentry.h"

#include "model/widgetrecords.h"

#include <QLabel>
#include <QVBoxLayout>

const std::vector<PaletteItem>& paletteItems()
{
    using W = WidgetType;
    // Built once on first call and returned by reference from then on; the three chart rows share
    // one kind and differ only by chart type.
    static const std::vector<PaletteItem> items = {
        {"Text Label", W::labelWidget, {}, false, 0xE262},
        {"Editable Text", W::editableTextWidget, {}, false, 0xE745},
        {"Dynamic Text", W::dynamicTextWidget, {}, false, 0xE261},
        {"Button", W::buttonWidget, {}, true, 0xF1C1},
        {"Navigation Button", W::navButtonWidget, {}, false, 0xE55D},
        {"Navigation list", W::navScrollWidget, {}, true, 0xE8EF},
        {"Back Button", W::backButtonWidget, {}, false, 0xE5C4},
        {"Image", W::imageWidget, {}, false, 0xE3F4},
        {"Gif", W::gifWidget, {}, true, 0xE7A3},
        {"Dynamic Image", W::dynamicImageWidget, {}, false, 0xE413},
        {"QR", W::qrCodeWidget, {}, false, 0xEF6B},
        {"Slider", W::sliderWidget, {}, true, 0xE429},
        {"Level Indicator", W::levelIndicatorWidget, {}, false, 0xF076},
        {"Radial Indicator", W::radialIndicatorWidget, {}, false, 0xE9E4},
        {"Radio Buttons", W::radioButtonsWidget, {}, true, 0xE837},
        {"Dropdown List", W::dropdownListWidget, {}, true, 0xE5C6},
        {"Line Chart", W::cartesianChartWidget, "line", true, 0xE6E1},
        {"Step Chart", W::cartesianChartWidget, "step", true, 0xF22B},
        {"Column Diagram", W::cartesianChartWidget, "column", true, 0xE26B},
        {"Journal Table", W::journalTableWidget, {}, true, 0xF101},
        {"Object Table", W::objectTableWidget, {}, true, 0xF1BE},
        {"Page list", W::pageListWidget, {}, false, 0xE666},
        {"PopUp Container", W::popUpContainerWidget, {}, true, 0xE069},
        {"PopUp Pointer", W::popUpPointerWidget, {}, true, 0xE913},
        {"Voice Button", W::voiceButtonWidget, {}, false, 0xE029},
    };
    return items;
}

WidgetRecordPtr makePaletteRecord(const PaletteItem& item)
{
    // The chart type is passed only when it is set; other rows create from the kind alone.
    return item.chartType.isEmpty() ? createWidgetRecord(item.kind)
                                    : createWidgetRecord(item.kind, {}, item.chartType);
}

WidgetPalette::WidgetPalette(DesignerStore& store, DesignerContext& context, QWidget* parent)
    : QScrollArea(parent), m_store(store), m_context(context), m_list(new QWidget)
{
    setObjectName(QStringLiteral("widgetPalette"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QVBoxLayout(m_list);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Pallete"), m_list);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(15);
    for (const PaletteItem& item : paletteItems()) {
        auto* entry = new PaletteEntry(
            item.text, item.glyph,
            [this, item] {
                WidgetRecordPtr record = makePaletteRecord(item);
                if (item.stateful)
                    m_store.add(AddStatefulWidgetEvent{record});
                else
                    m_store.add(AddWidgetEvent{record});
            },
            m_list);
        column->addWidget(entry, 0, Qt::AlignHCenter);
        column->addSpacing(5);
        m_entries << entry;
    }
    column->addStretch(1);
    setWidget(m_list);
    // Every store state calls rebuild, which reads the context rather than the state it is given.
    m_store.subscribe(this, [this](const DesignerStore::StatePtr&) { rebuild(); });
}

bool WidgetPalette::shouldShow() const
{
    // The channel editor hides the palette whatever project or form is open.
    if (m_context.currentEditor == WindowOfEditor::channel)
        return false;
    if (!m_context.projectSession)
        return false;
    // An open project with an empty current form name hides it too.
    return !m_context.projectSession->currentFormName.isEmpty();
}

void WidgetPalette::rebuild()
{
    // The entries hold nothing, so they are kept and only shown or hidden.
    const bool show = shouldShow();
    // Unchanged answers return early, so most store updates touch no widget.
    if (show == m_showing)
        return;
    m_showing = show;
    m_list->setVisible(show);
}
