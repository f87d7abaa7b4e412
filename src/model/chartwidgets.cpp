/*
 * Constructors for chart and table widget records, plus the count limits applied as a file is
 * read. Each constructor sets its kind and, unless RecordDefaults::none is asked for, a name, size
 * and defaults. The cartesian chart chooses its name and extra defaults by chart type. The object
 * table also marks its cell arrays as due, for its first view to make.
 */
#include "chartwidgets.h"

#include "recorddefaults.h"

using namespace Defaults;

namespace {
// "line" gives "line type Widget" and "step" gives "step type Widget"; any other text, "column"
// included, gives "column diagram".
QString chartName(const QString& chartType)
{
    if (chartType == QLatin1String("line"))
        return QStringLiteral("line type Widget");
    if (chartType == QLatin1String("step"))
        return QStringLiteral("step type Widget");
    return QStringLiteral("column diagram");
}
} // namespace

CartesianChartWidget::CartesianChartWidget(const QString& chartType, std::optional<int> id,
                                           RecordDefaults defaults)
    : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::cartesianChartWidget);
    // The chart type is set before the none check, so even a bare record carries it.
    setChartType(chartType);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize(chartName(chartType), 500.0, 300.0);
    setDefaults({{"widgetTitle", "Chart Name"}});
    // Only line and step charts get the legend, marker and label defaults; a column diagram goes
    // straight to the shared set below.
    if (chartType == QLatin1String("line") || chartType == QLatin1String("step")) {
        setDefaults({
            {"widgetLegendIsVisible", true},
            {"widgetLegendPosition", EnumValue{EnumType::LegendPlace, LegendPlace::bottom}},
            {"widgetMarkerIsVisible", true},
            {"widgetLabelIsVisible", true},
            {"widgetLabelColor", Colors::grey()},
            {"widgetLabelFontColor", black},
        });
    }
    // These defaults apply to every chart type, after the type-specific ones.
    setDefaults({
        {"widgetAvailableChannels", makeList()},
        {"widgetToShowTooltips", true},
        {"widgetFontSize", fontSize},
        {"widgetChartColor", white},
        {"widgetAxisFontColor", black},
    });
}

JournalTableWidget::JournalTableWidget(std::optional<int> id, RecordDefaults defaults)
    : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::journalTableWidget);
    if (defaults == RecordDefaults::none)
        return;
    setNameAndSize("Journal Widget", 500.0, 300.0);
    setDefaults({
        {"widgetTitle", "Journal Name"},
        {"widgetRowsPerPage", 10},
        {"widgetFontSize", fontSize},
        {"widgetBackgroundColor", black},
        {"widgetFontColor", white},
        {"widgetAvailableChannels", makeList()},
    });
}

ObjectTableWidget::ObjectTableWidget(std::optional<int> id, RecordDefaults defaults)
    : StatefulWidgetRecord(id, defaults)
{
    setKind(WidgetType::objectTableWidget);
    if (defaults == RecordDefaults::none)
        return;
    // The flag is set only on a filled table, so a table made with RecordDefaults::none keeps its
    // cell arrays as read.
    m_cellArraysDue = true;
    setNameAndSize("Object Table Widget", 500.0, 300.0);
    // The binding keys are cleared before the defaults, as for the stateless button records.
    removeBindingKeys();
    setDefaults({
        {"widgetCustomCell", "default"},
        {"widgetStickyRowHeight", 50.0},
        {"widgetStickyColumnWidth", 200.0},
        {"widgetContentRowHeight", 150.0},
        {"widgetContentRowWidth", 250.0},
        {"widgetTargetPopUpContainer", 0},
        {"widgetTitle", "Object Table Name"},
        {"widgetRowsCount", 10},
        {"widgetColumnsCount", 10},
        {"widgetFontSize", fontSize},
        {"widgetCornerText", "Legend"},
        {"widgetStickyRowPrefix", "Column"},
        {"widgetStickyColumnPrefix", "Line"},
        {"widgetGridLineColor", white},
        {"widgetBackgroundContentColor", Colors::grey()},
        {"widgetBackgroundStickyRowColor", Colors::blueGrey()},
        {"widgetBackgroundStickyColumnColor", Colors::teal()},
        {"widgetBackgroundStickyCornerColor", Colors::indigo()},
        {"widgetFontColor", white},
        {"widgetCellAliasesArray", makeList()},
        {"widgetCellTargetPopUpsArray", makeList()},
    });
}

void ObjectTableWidget::holdCounts(PropertyMap& properties)
{
    // Both counts go through the same check in turn.
    for (const char* key : {"widgetColumnsCount", "widgetRowsCount"}) {
        PropertyValue* count = properties.find(QLatin1String(key));
        // A missing key or a value that is not a number is left untouched.
        const auto value = count && count->isNumber() ? count->toDouble() : std::nullopt;
        // 350 becomes 200 and -3 becomes 0, both stored as whole numbers. A value in range, such
        // as 12.5, is left as it is; so is NaN, which fails both comparisons.
        if (value && *value > maxCount)
            *count = qint64(maxCount);
        else if (value && *value < 0)
            *count = qint64(0);
    }
}
