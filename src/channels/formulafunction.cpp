/*
 * Holds the function table and computes function results. findFormulaFunction matches names in
 * kFunctions regardless of case, and nameOf gives names for messages. applyFormulaFunction first
 * tries trigonometry, which covers everything computed in double and whose results must pass
 * finite. The remaining functions then work on Decimal directly. Degree forms convert through
 * kDegreesToRadians or kRadiansToDegrees.
 */
#include "formulafunction.h"

#include "formulaerror.h"

#include <QRandomGenerator>

#include <array>
#include <cmath>
#include <numbers>

namespace {

using F = FormulaFunction;

// The names are unique, so the order affects only the scan. Each match returns its argument count,
// where -1 means one or more.
constexpr std::array<FormulaFunctionInfo, 38> kFunctions{{
    {F::Not, "NOT", 1},     {F::If, "IF", 3},           {F::Streq, "STREQ", 2}, {F::Random, "RANDOM", 0},
    {F::Min, "MIN", -1},    {F::Max, "MAX", -1},        {F::Abs, "ABS", 1},     {F::Round, "ROUND", 2},
    {F::Floor, "FLOOR", 1}, {F::Ceiling, "CEILING", 1}, {F::Sqrt, "SQRT", 1},   {F::Log, "LOG", 1},
    {F::Log10, "LOG10", 1}, {F::Fact, "FACT", 1},       {F::Sin, "SIN", 1},     {F::Cos, "COS", 1},
    {F::Tan, "TAN", 1},     {F::Cot, "COT", 1},         {F::Sec, "SEC", 1},     {F::Csc, "CSC", 1},
    {F::SinR, "SINR", 1},   {F::CosR, "COSR", 1},       {F::TanR, "TANR", 1},   {F::CotR, "COTR", 1},
    {F::SecR, "SECR", 1},   {F::CscR, "CSCR", 1},       {F::Asin, "ASIN", 1},   {F::Acos, "ACOS", 1},
    {F::Atan, "ATAN", 1},   {F::Acot, "ACOT", 1},       {F::AsinR, "ASINR", 1}, {F::AcosR, "ACOSR", 1},
    {F::AtanR, "ATANR", 1}, {F::AcotR, "ACOTR", 1},     {F::Atan2, "ATAN2", 2}, {F::Atan2R, "ATAN2R", 2},
    {F::Rad, "RAD", 1},     {F::Deg, "DEG", 1},
}};

constexpr double kDegreesToRadians = std::numbers::pi / 180.0;
constexpr double kRadiansToDegrees = 180.0 / std::numbers::pi;

const char* nameOf(FormulaFunction function)
{
    for (const FormulaFunctionInfo& info : kFunctions) {
        if (info.function == function)
            return info.name;
    }
    return "";
}

// Results such as SQRT(-1), which is NaN, or LOG(0), which is minus infinity, are refused with the
// function's name. This also meets fromDouble's need for a finite value.
Decimal finite(double value, FormulaFunction function)
{
    if (!std::isfinite(value))
        throw FormulaError(
            QStringLiteral("Result of %1 is not a finite number").arg(QLatin1String(nameOf(function))));
    return Decimal::fromDouble(value);
}

// The argument of ACOT and ACOTR is inverted, so 0 has no angle.
double inverted(double value)
{
    if (value == 0)
        throw FormulaError(QStringLiteral("Number must not be 0"));
    return 1.0 / value;
}

// nullopt sends the caller on to the Decimal cases. The input has already been converted to
// double, so any precision beyond a double is lost.
std::optional<double> trigonometry(FormulaFunction function, double x)
{
    switch (function) {
    case F::Sin:
        return std::sin(x * kDegreesToRadians);
    case F::Cos:
        return std::cos(x * kDegreesToRadians);
    case F::Tan:
        return std::tan(x * kDegreesToRadians);
    case F::Cot:
        return 1.0 / std::tan(x * kDegreesToRadians);
    case F::Sec:
        return 1.0 / std::cos(x * kDegreesToRadians);
    case F::Csc:
        return 1.0 / std::sin(x * kDegreesToRadians);
    case F::SinR:
        return std::sin(x);
    case F::CosR:
        return std::cos(x);
    case F::TanR:
        return std::tan(x);
    case F::CotR:
        return 1.0 / std::tan(x);
    case F::SecR:
        return 1.0 / std::cos(x);
    case F::CscR:
        return 1.0 / std::sin(x);
    case F::Asin:
        return std::asin(x) * kRadiansToDegrees;
    case F::Acos:
        return std::acos(x) * kRadiansToDegrees;
    case F::Atan:
        return std::atan(x) * kRadiansToDegrees;
    case F::Acot:
        return std::atan(inverted(x)) * kRadiansToDegrees;
    case F::AsinR:
        return std::asin(x);
    case F::AcosR:
        return std::acos(x);
    case F::AtanR:
        return std::atan(x);
    case F::AcotR:
        return std::atan(inverted(x));
    case F::Rad:
        return x * kDegreesToRadians;
    case F::Deg:
        return x * kRadiansToDegrees;
    case F::Sqrt:
        return std::sqrt(x);
    case F::Log:
        return std::log(x);
    // log10 rather than log / ln 10, which gives 2.9999999999999996 for 1000.
    case F::Log10:
        return std::log10(x);
    default:
        return std::nullopt;
    }
}

// Requires at least one argument. MIN(3, -1, 2) gives -1.
Decimal extreme(const std::vector<Decimal>& arguments, bool greatest)
{
    Decimal result = arguments.front();
    for (const Decimal& value : arguments) {
        if (greatest ? value > result : value < result)
            result = value;
    }
    return result;
}

} // namespace

std::optional<FormulaFunctionInfo> findFormulaFunction(QStringView name)
{
    for (const FormulaFunctionInfo& info : kFunctions) {
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info;
    }
    return std::nullopt;
}

// The operand is truncated first, so FACT(3.9) is 6 and FACT(-0.5) is 1. Saturation makes any huge
// operand fail the "> 50" test. 50! has 65 digits, which fits within Decimal's precision, so the
// result is exact.
Decimal formulaFactorial(const Decimal& operand)
{
    const std::int64_t n = operand.truncToInt64();
    if (n > 50)
        throw FormulaError(QStringLiteral("Operand must be <= 50"));
    if (n < 0)
        throw FormulaError(QStringLiteral("Operand must be >= 0"));
    mpz_class result;
    mpz_fac_ui(result.get_mpz_t(), static_cast<unsigned long>(n));
    return Decimal::fromParts(result, 0);
}

Decimal applyFormulaFunction(FormulaFunction function, const std::vector<Decimal>& arguments)
{
    // Every function is tried here first. A call with no arguments, such as RANDOM, passes 0.0,
    // which trigonometry ignores.
    if (const auto value = trigonometry(function, arguments.empty() ? 0.0 : arguments[0].toDouble()))
        return finite(*value, function);
    switch (function) {
    case F::Not:
        return Decimal(arguments[0].isZero() ? 1 : 0);
    case F::Random:
        // generateDouble gives a value in [0, 1), and fromDouble turns it into its shortest
        // decimal.
        return Decimal::fromDouble(QRandomGenerator::global()->generateDouble());
    case F::Min:
        return extreme(arguments, false);
    case F::Max:
        return extreme(arguments, true);
    case F::Abs:
        return arguments[0].abs();
    case F::Round:
        // The place count is truncated. ROUND(1234.5, -2) gives 1200, and ROUND(2.5, 0) gives 3,
        // since halves round away from zero.
        return arguments[0].rounded(arguments[1].truncToInt64());
    case F::Floor:
        return arguments[0].floor();
    case F::Ceiling:
        return arguments[0].ceiling();
    case F::Fact:
        return formulaFactorial(arguments[0]);
    case F::Atan2:
        // The first argument is y and the second is x. The result is in degrees.
        return finite(std::atan2(arguments[0].toDouble(), arguments[1].toDouble()) * kRadiansToDegrees,
                      function);
    case F::Atan2R:
        return finite(std::atan2(arguments[0].toDouble(), arguments[1].toDouble()), function);
    default:
        // IF and STREQ reach this point, because the evaluator handles both itself.
        throw FormulaError(QStringLiteral("Unknown function ") + QLatin1String(nameOf(function)));
    }
}
