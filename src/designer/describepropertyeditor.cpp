/*
 * Maps each property key to the editor the properties panel gives it, using a table built once on
 * first lookup. Each group helper puts every key of a list into a hash under one shared
 * descriptor. editorTable builds that hash lazily in a function-local static, and
 * describePropertyEditor reads from it. A key that no group names gets the default descriptor:
 * uneditableText, not digital, not animated, no call type. chooserName turns a Chooser into the
 * text of its enumerator by indexing a name array kept in enum order.
 */
#include "describepropertyeditor.h"

#include <QHash>

namespace {

using Table = QHash<QString, PropertyEditorDescriptor>;

// Aggregate initialisation fills the fields in their declared order: editorType, isDigital,
// isAnimated, callType. Reordering the struct's fields would silently swap what these arguments
// set.
PropertyEditorDescriptor editor(Chooser chooser, bool isDigital = false, bool isAnimated = false,
                                const QString& callType = {})
{
    return {chooser, isDigital, isAnimated, callType};
}

// Every key in the list gets its own copy of the same descriptor. In debug builds the assert stops
// a key that is named in two groups. In release builds insert overwrites, so the group added later
// would win.
void addGroup(Table& table, const PropertyEditorDescriptor& descriptor,
              std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        Q_ASSERT(!table.contains(QLatin1String(key)));
        table.insert(QString::fromLatin1(key), descriptor);
    }
}

void addTextAndChoiceGroups(Table& t)
{
    // Numeric text fields, marked digital. They share the textEditor chooser with the free-text
    // group below and differ only in isDigital.
    addGroup(t, editor(Chooser::textEditor, true),
             {"formWidth",
              "formHeight",
              "widgetHeight",
              "widgetWidth",
              "widgetTop",
              "widgetLeft",
              "widgetValue",
              "widgetNotFixedValue",
              "widgetFontSize",
              "widgetMinValue",
              "widgetMaxValue",
              "widgetValueFontSize",
              "widgetAxisStartAngle",
              "widgetAxisEndAngle",
              "widgetLabelInterval",
              "widgetStepSize",
              "widgetMinorTicksPerInterval",
              "widgetInactiveTrackHeight",
              "widgetActiveTrackHeight",
              "widgetValueUpdateInterval",
              "widgetRowsPerPage",
              "widgetStickyRowHeight",
              "widgetStickyColumnWidth",
              "widgetContentRowHeight",
              "widgetContentRowWidth",
              "widgetRowsCount",
              "widgetColumnsCount",
              "widgetInitialPopUpVisible",
              "widgetTargetPopUp",
              "widgetCardHeight",
              "widgetPadding",
              "widgetCardsCount"});
    addGroup(t, editor(Chooser::textEditor, false),
             {"widgetName", "formWidgetsAlias", "widgetPopUpFormAlias", "widgetText", "widgetPrefix",
              "widgetTextOverImage", "widgetTextUp", "widgetTextDown", "widgetTitle", "widgetCornerText",
              "widgetStickyRowPrefix", "widgetStickyColumnPrefix", "widgetInitialPopUpAlias",
              "widgetTipText"});
    addGroup(t, editor(Chooser::checkBox),
             {"formShowbackgroundImage", "widgetIsFixed", "widgetIsVertical", "widgetObscureText",
              "widgetFontItalic", "widgetFontBold", "widgetShowRanges", "widgetShowLabels", "widgetShowTicks",
              "widgetEnableTooltip", "widgetLegendIsVisible", "widgetMarkerIsVisible", "widgetLabelIsVisible",
              "widgetToShowTooltips", "widgetPopUpHide", "widgetUseCrossButtonToClose", "widgetIsFloating",
              "widgetToShowLeadingImage"});
    // The two image-picker groups differ only in isAnimated, so widgetAnimatedImage is the one key
    // that gets the gif picker.
    addGroup(t, editor(Chooser::imagePicker, false, false),
             {"formbackgroundImage", "widgetImage", "widgetbackgroundImageDown", "widgetbackgroundImageUp"});
    addGroup(t, editor(Chooser::imagePicker, false, true), {"widgetAnimatedImage"});
    addGroup(t, editor(Chooser::popupPicker),
             {"widgetFitTo", "formbackgroundImageFitTo", "widgetbackgroundImageFitTo", "widgetGifControl",
              "textOverImagePosition", "horizontalTextAllignment", "widgetDirection", "widgetTextPosition",
              "widgetLegendPosition", "widgetInputType", "widgetToShowValue", "widgetSlideDirection"});
}

void addColorAndDialogGroups(Table& t)
{
    addGroup(t, editor(Chooser::colorPicker),
             {"widgetFontColor",
              "widgetInActiveLabelFontColor",
              "widgetActiveLabelFontColor",
              "widgetInActiveTrackColor",
              "widgetActiveTrackColor",
              "formBackgroundColor",
              "widgetBackgroundColor",
              "widgetAxisColor",
              "widgetTickColor",
              "widgetValueFontColor",
              "widgetLowRangeColor",
              "widgetMidleRangeColor",
              "widgetHighRangeColor",
              "widgetNeelleColor",
              "widgetKnobColor",
              "widgetRadioButtonColor",
              "widgetBarColor",
              "widgetListBackgroundColor",
              "widgetChartColor",
              "widgetLabelColor",
              "widgetLabelFontColor",
              "widgetAxisFontColor",
              "widgetBackgroundContentColor",
              "widgetBackgroundStickyRowColor",
              "widgetBackgroundStickyColumnColor",
              "widgetBackgroundStickyCornerColor",
              "widgetGridLineColor",
              "widgetCardColor",
              "widgetPlateColor"});
    addGroup(t, editor(Chooser::dynamicImagesDialog), {"widgetDynamicImagesList"});
    addGroup(t, editor(Chooser::pagesFormNamesDialog), {"widgetPagesList"});
    addGroup(t, editor(Chooser::dynamicTextDialog),
             {"widgetDynamicTextList", "widgetOptionsList", "widgetItemsList"});
    addGroup(t, editor(Chooser::rangeDialog), {"widgetRanges"});
    addGroup(t, editor(Chooser::channelBindingDialog), {"widgetBindedChannel"});
    addGroup(t, editor(Chooser::aliasedChannelBindingDialog), {"widgetBindedAliasedChannel"});
    // The three openFormDialog groups share one chooser and differ only in callType. Because
    // operator== compares callType, their descriptors compare unequal.
    addGroup(t, editor(Chooser::openFormDialog, false, false, QStringLiteral("route")), {"widgetRoute"});
    addGroup(t, editor(Chooser::openFormDialog, false, false, QStringLiteral("cell")), {"widgetCustomCell"});
    addGroup(t, editor(Chooser::openFormDialog, false, false, QStringLiteral("popUp")),
             {"widgetListOfPopUpForms"});
    addGroup(t, editor(Chooser::popUpContainerBindingDialog), {"widgetTargetPopUpContainer"});
    addGroup(t, editor(Chooser::journalChannelsSelectingDialog), {"widgetAvailableChannels"});
}

// The lambda runs on the first call only, and C++ makes that static initialisation thread-safe.
// Every later call returns the same table. Since the assert forbids duplicates, the order of the
// two group functions does not change the result.
const Table& editorTable()
{
    static const Table table = [] {
        Table t;
        addTextAndChoiceGroups(t);
        addColorAndDialogGroups(t);
        return t;
    }();
    return table;
}

} // namespace

PropertyEditorDescriptor describePropertyEditor(const QString& key)
{
    // A key that is absent from the table, including an empty key, yields the default-constructed
    // descriptor, whose chooser is uneditableText.
    return editorTable().value(key, PropertyEditorDescriptor{});
}

QString chooserName(Chooser chooser)
{
    // The entries must follow the enum's declaration order exactly, because the lookup indexes by
    // the enumerator's position. For example, Chooser::colorPicker is 4 and picks "colorPicker". A
    // new enumerator needs its name at the same position here.
    static const char* const names[] = {
        "textEditor",
        "checkBox",
        "imagePicker",
        "popupPicker",
        "colorPicker",
        "dynamicImagesDialog",
        "pagesFormNamesDialog",
        "dynamicTextDialog",
        "rangeDialog",
        "channelBindingDialog",
        "aliasedChannelBindingDialog",
        "openFormDialog",
        "popUpContainerBindingDialog",
        "journalChannelsSelectingDialog",
        "uneditableText",
    };
    return QString::fromLatin1(names[int(chooser)]);
}
