/*
 * Turns the text typed into a property field into edits. readPropertyNumber parses the text
 * strictly and truncates it. validatePropertyNumber applies the interval, count and min/max rules,
 * reading the bounds from the widget's stored properties. submitPropertyText chains the two and
 * returns edits, messages and log lines for its caller to act on; it sends nothing itself.
 */
#include "propertynumber.h"

#include "model/formrecord.h"
#include "views/navscrolllists.h"
#include "views/objecttablearrays.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString stepSize = QStringLiteral("widgetStepSize");
const QString minKey = QStringLiteral("widgetMinValue");
const QString maxKey = QStringLiteral("widgetMaxValue");
const QString valueKey = QStringLiteral("widgetValue");

// 2^63: the first double past the 64-bit integers.
constexpr double int64Limit = 9223372036854775808.0;

bool fitsInt64(double x)
{
    // The upper bound is exclusive because 2^63 itself does not fit, while -2^63 does.
    return x >= -int64Limit && x < int64Limit;
}

} // namespace

std::optional<QString> refuseCount(const QString& name, double x)
{
    // A negative count would cut every list it numbers; no maximum where the
    // view takes any number.
    static const std::pair<QLatin1StringView, std::optional<int>> counts[] = {
        {QLatin1StringView("widgetCardsCount"), NavScrollLists::maxCards},
        {QLatin1StringView("widgetRowsCount"), ObjectTableArrays::maxCount},
        {QLatin1StringView("widgetColumnsCount"), ObjectTableArrays::maxCount},
        {QLatin1StringView("widgetRowsPerPage"), std::nullopt},
        {QLatin1StringView("widgetMinorTicksPerInterval"), std::nullopt},
    };
    for (const auto& [key, max] : counts) {
        if (name != key)
            continue;
        // For widgetRowsPerPage any x of 0 or more passes, and -1 gets "count must be 0 or more".
        if (x >= 0 && (!max || x <= *max))
            return std::nullopt;
        return max ? QStringLiteral("count must be from 0 to %1").arg(*max)
                   : QStringLiteral("count must be 0 or more");
    }
    return std::nullopt;
}

std::optional<double> readPropertyNumber(const QString& text, const QString& name)
{
    // QString::toDouble alone would take "inf", "nan" and hex-like oddities.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    // "1.", ".5" and " 2e3 " pass this pattern; "1,5" and "0x1" do not.
    if (!decimal.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    double x = t.toDouble(&ok);
    if (!ok || !std::isfinite(x))
        return std::nullopt;
    // Only the step size keeps its fraction: "12.7" gives 12 for widgetValue but 12.7 for
    // widgetStepSize.
    if (name != stepSize)
        x = std::trunc(x);
    // "1e19" is rejected for every key, because its integer part does not fit in 64 bits.
    if (!fitsInt64(std::trunc(x)))
        return std::nullopt;
    return x + 0.0; // no negative zero
}

NumberVerdict validatePropertyNumber(int widgetId, const QString& name, double x,
                                     const FormRecord* currentForm)
{
    // An id of 0 accepts any number without looking up a form.
    if (widgetId == 0)
        return {};
    const auto layer = currentForm ? currentForm->findLayer(widgetId) : nullptr;
    // A missing form or widget is a fault rather than a refusal, so the submit also adds the
    // wrong-input message.
    if (!layer || !layer->child())
        return {NumberCheck::fault, QStringLiteral("index widgetID %1 не найден!!").arg(widgetId)};
    const auto& props = layer->child()->properties();
    const auto min = props.value(minKey).toDouble();
    const auto max = props.value(maxKey).toDouble();

    if (name == QLatin1String("widgetValueUpdateInterval")) {
        // For example, 0 and 250 pass, and 150 is refused.
        if (x == 0 || x >= 200)
            return {};
        return {NumberCheck::refused, QStringLiteral("Value must be = 0 or >= 200")};
    }
    // Counts are checked before the bounds, so a count key never reaches the min/max rules.
    if (auto refusal = refuseCount(name, x))
        return {NumberCheck::refused, *refusal};
    if (name != minKey && name != maxKey && name != valueKey)
        return {};
    if (name == minKey) {
        // A missing bound sets no limit; with a max of 100, a new min of 100 is refused.
        if (max && x >= *max)
            return {NumberCheck::refused, QStringLiteral("minValue must be < maxValue")};
        return {};
    }
    if (name == maxKey) {
        if (min && x <= *min)
            return {NumberCheck::refused, QStringLiteral("maxValue must be > minValue")};
        return {};
    }
    if (!min || !max)
        return {};
    // With min 0 and max 100, 150 is refused; when both bounds are 0, any value passes.
    if ((*min <= x && x <= *max) || (*min == 0 && *max == 0))
        return {};
    return {NumberCheck::refused, QStringLiteral("value does not match condition")};
}

TextSubmit submitPropertyText(const QString& text, bool isDigital, const QString& name, int widgetId,
                              const FormRecord* currentForm)
{
    TextSubmit out;
    // Plain text goes out unchanged and unchecked, and is logged as typed.
    if (!isDigital) {
        out.logLines << text;
        out.edits.push_back({name, text});
        return out;
    }
    const auto number = readPropertyNumber(text, name);
    if (!number) {
        out.messages << wrongDigitalInput;
        return out;
    }
    // The number is logged before it is checked, so refused numbers still appear in the console.
    out.logLines << doubleText(*number);
    const NumberVerdict verdict = validatePropertyNumber(widgetId, name, *number, currentForm);
    switch (verdict.check) {
    case NumberCheck::fault:
        out.messages << verdict.message << wrongDigitalInput;
        return out;
    case NumberCheck::refused:
        out.messages << verdict.message;
        return out;
    case NumberCheck::accepted:
        break;
    }
    if (name == QLatin1String("widgetMinorTicksPerInterval"))
        out.edits.push_back({name, qint64(*number)});
    else
        out.edits.push_back({name, *number});
    // Changing either bound also sends widgetValue as 0, after the bound's own edit.
    if (name == minKey || name == maxKey)
        out.edits.push_back({valueKey, 0});
    return out;
}
