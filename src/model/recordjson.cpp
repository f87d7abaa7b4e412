#include "recordjson.h"

#include "consolelog.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

const QStringList keys = {
    "widgetType",
    "widgetId",
    "widgetName",
    "widgetTipText",
    "widgetBindedChannel",
    "widgetBindedAliasedChannel",
    "widgetCustomCell",
    "widgetHeight",
    "widgetWidth",
    "widgetPagesList",
    "widgetPadding",
    "widgetCardHeight",
    "widgetCardsCount",
    "widgetTop",
    "widgetLeft",
    "widgetTargetPopUpContainer",
    "widgetTargetPopUp",
    "widgetPopUpFormAlias",
    "widgetUseCrossButtonToClose",
    "widgetIsFloating",
    "widgetRoute",
    "widgetValue",
    "widgetInputType",
    "widgetValueUpdateInterval",
    "widgetToShowValue",
    "widgetToShowLeadingImage",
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
    "widgetText",
    "widgetPrefix",
    "widgetTextOverImage",
    "widgetTextUp",
    "widgetTextDown",
    "widgetIsFixed",
    "widgetIsVertical",
    "widgetObscureText",
    "widgetFontItalic",
    "widgetFontBold",
    "widgetShowRanges",
    "widgetShowLabels",
    "widgetShowTicks",
    "widgetEnableTooltip",
    "widgetImage",
    "widgetbackgroundImageDown",
    "widgetbackgroundImageUp",
    "widgetFitTo",
    "widgetbackgroundImageFitTo",
    "widgetGifControl",
    "textOverImagePosition",
    "horizontalTextAllignment",
    "widgetDirection",
    "widgetTextPosition",
    "widgetCardColor",
    "widgetPlateColor",
    "widgetFontColor",
    "widgetAvailableChannels",
    "widgetInActiveLabelFontColor",
    "widgetActiveLabelFontColor",
    "widgetInActiveTrackColor",
    "widgetActiveTrackColor",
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
    "widgetDynamicImagesList",
    "widgetDynamicTextList",
    "widgetTextList",
    "widgetImageList",
    "widgetRouteList",
    "widgetOptionsList",
    "widgetItemsList",
    "widgetRanges",
    "widgetGifControlValue",
    "widgetAnimatedImage",
    "widgetAnimatedMemoryImage",
    "widgetEndOfMinvalue",
    "widgetEndOfMidleValue",
    "widgetTitle",
    "widgetLegendIsVisible",
    "widgetLabelIsVisible",
    "widgetMarkerIsVisible",
    "widgetChartColor",
    "widgetLabelColor",
    "widgetLabelFontColor",
    "widgetToShowTooltips",
    "widgetAxisFontColor",
    "widgetLegendPosition",
    "widgetRowsPerPage",
    "widgetRowsCount",
    "widgetColumnsCount",
    "widgetCornerText",
    "widgetStickyRowPrefix",
    "widgetStickyColumnPrefix",
    "widgetStickyRowHeight",
    "widgetStickyColumnWidth",
    "widgetContentRowHeight",
    "widgetContentRowWidth",
    "widgetGridLineColor",
    "widgetBackgroundContentColor",
    "widgetBackgroundStickyRowColor",
    "widgetBackgroundStickyColumnColor",
    "widgetBackgroundStickyCornerColor",
    "widgetColumnsCount",
    "widgetRowsCount",
    "widgetCellAliasesArray",
    "widgetCellTargetPopUpsArray",
    "widgetPositionIsFixed",
    "widgetListOfPopUpForms",
    "widgetInitialPopUpVisible",
    "widgetInitialPopUpAlias",
    "widgetSlideDirection",
    "widgetPopUpHide",
};

const QHash<QString, int>& keyIndexes()
{
    static const QHash<QString, int> indexes = [] {
        QHash<QString, int> h;
        for (int i = 1; i < keys.size(); ++i)
            if (!h.contains(keys[i]))
                h.insert(keys[i], i);
        return h;
    }();
    return indexes;
}

Json textJson(const QString& text)
{
    return toUtf8(text);
}

Json finiteJson(double d)
{
    if (std::isfinite(d))
        return d;
    consoleLog(QStringLiteral("a number that is not finite is written as null"));
    return nullptr;
}

int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

} // namespace

const QStringList& persistedPropertyKeys()
{
    return keys;
}

int persistedKeyIndex(const QString& key)
{
    return keyIndexes().value(key, -1);
}

Json plainJson(const PropertyValue& value)
{
    struct Visitor {
        Json operator()(Null) const { return nullptr; }
        Json operator()(bool b) const { return b; }
        Json operator()(qint64 i) const { return i; }
        Json operator()(double d) const { return finiteJson(d); }
        Json operator()(const QString& s) const { return textJson(s); }
        Json operator()(const SharedList& list) const
        {
            Json array = Json::array();
            if (list)
                for (const auto& item : *list)
                    array.push_back(plainJson(item));
            return array;
        }
        Json operator()(const SharedMap& map) const
        {
            Json object = Json::object();
            if (map)
                for (const auto& [key, item] : *map)
                    object[toUtf8(key)] = plainJson(item);
            return object;
        }
        // Colours, enumerations and images have no JSON kind of their own.
        Json operator()(const Color& c) const { return textJson(colorText(c.argb)); }
        Json operator()(const ShadedColor& c) const { return textJson(shadedColorText(c)); }
        Json operator()(EnumValue e) const { return textJson(enumText(e)); }
        Json operator()(const MemoryImage& i) const { return textJson(textForm(i)); }
    };
    return std::visit(Visitor{}, value.v);
}

Json storedPropertyValue(const QString& key, const PropertyValue& value)
{
    if (value.isNumber() || value.is<SharedList>() || value.is<SharedMap>())
        return plainJson(value);
    const QString text = textForm(value);
    if (text.contains(QLatin1Char('.')) || key.contains(QLatin1String("Color")))
        return textJson(text);
    return plainJson(value);
}

Json storedProperties(const PropertyMap& properties)
{
    std::vector<std::pair<int, const PropertyMap::Entry*>> stored;
    stored.reserve(properties.size());
    for (const auto& entry : properties)
        if (const int index = persistedKeyIndex(entry.first); index > 0)
            stored.emplace_back(index, &entry);
    std::sort(stored.begin(), stored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Json object = Json::object();
    for (const auto& [index, entry] : stored)
        object[toUtf8(entry->first)] = storedPropertyValue(entry->first, entry->second);
    return object;
}

std::optional<quint32> parseColorNumber(QStringView text)
{
    quint64 value = 0;
    if (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))) {
        const QStringView digits = text.mid(2);
        if (digits.isEmpty() || digits.size() > 8)
            return std::nullopt;
        for (QChar c : digits) {
            const int d = hexDigit(c);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + quint64(d);
        }
        return quint32(value);
    }
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + quint64(c.unicode() - '0');
    }
    if (value > 0xFFFFFFFFull)
        return std::nullopt;
    return quint32(value);
}

std::optional<quint32> parseColorText(const QString& text)
{
    static const QString marker = QStringLiteral("Color(");
    const qsizetype position = text.lastIndexOf(marker);
    consoleLog(
        QStringLiteral("parse--- %1 lastIndexOf= %2 length= %3").arg(text).arg(position).arg(text.size()));
    if (position < 0)
        return std::nullopt;
    const QStringView digits = QStringView(text).mid(position + marker.size());
    if (digits.size() < 10)
        return std::nullopt;
    return parseColorNumber(digits.left(10));
}

std::optional<QString> shortColorText(const PropertyValue& value)
{
    const QString text = textForm(value);
    const qsizetype position = text.lastIndexOf(QLatin1String("Color"));
    if (position < 0)
        return std::nullopt;
    const QString digits = text.mid(position + 6, 10);
    if (digits.size() != 10 || !parseColorNumber(digits))
        return std::nullopt;
    return digits;
}
