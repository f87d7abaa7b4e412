/*
 * Maps operator text to FormulaOperator and gives each operator a precedence number and a grouping
 * flag. matchFormulaOperator takes the first entry of kOperatorTexts that begins the text, so the
 * table's order settles overlapping texts. "<>" and "=" are extra spellings of not-equal and
 * equal. unaryFormOf supplies Negate and Keep for a leading "-" or "+".
 */
#include "formulaoperator.h"

#include <array>

namespace {

// A UTF-16 literal, so it compares directly with the QStringView input.
struct OperatorText {
    const char16_t* text;
    FormulaOperator op;
};

// Two-character texts first, so that the longest match wins.
constexpr std::array<OperatorText, 17> kOperatorTexts{{
    {u">=", FormulaOperator::GreaterOrEqual},
    {u"<=", FormulaOperator::LessOrEqual},
    {u"==", FormulaOperator::Equal},
    {u"!=", FormulaOperator::NotEqual},
    {u"<>", FormulaOperator::NotEqual},
    {u"&&", FormulaOperator::And},
    {u"||", FormulaOperator::Or},
    {u"+", FormulaOperator::Add},
    {u"-", FormulaOperator::Subtract},
    {u"*", FormulaOperator::Multiply},
    {u"/", FormulaOperator::Divide},
    {u"%", FormulaOperator::Remainder},
    {u"^", FormulaOperator::Power},
    {u">", FormulaOperator::Greater},
    {u"<", FormulaOperator::Less},
    {u"=", FormulaOperator::Equal},
    {u"!", FormulaOperator::Factorial},
}};

} // namespace

// For "!=1", the two-character "!=" matches first, giving NotEqual with length 2 rather than
// Factorial with length 1.
std::optional<FormulaOperatorMatch> matchFormulaOperator(QStringView text)
{
    for (const OperatorText& candidate : kOperatorTexts) {
        const QStringView operatorText(candidate.text);
        if (text.startsWith(operatorText))
            return FormulaOperatorMatch{candidate.op, static_cast<int>(operatorText.size())};
    }
    return std::nullopt;
}

// From low to high: || 2, && 4, equality 7, comparisons 10, "+" and "-" 20, "*", "/" and "%" 30,
// "^" 40, prefix forms 60, factorial 61. Only "+", "-", "*", "/", "%" and factorial have
// rightGrouping false.
FormulaOperatorInfo formulaOperatorInfo(FormulaOperator op)
{
    switch (op) {
    case FormulaOperator::Add:
    case FormulaOperator::Subtract:
        return {op, 20, false};
    case FormulaOperator::Multiply:
    case FormulaOperator::Divide:
    case FormulaOperator::Remainder:
        return {op, 30, false};
    case FormulaOperator::Power:
        return {op, 40, true};
    case FormulaOperator::Greater:
    case FormulaOperator::GreaterOrEqual:
    case FormulaOperator::Less:
    case FormulaOperator::LessOrEqual:
        return {op, 10, true};
    case FormulaOperator::Equal:
    case FormulaOperator::NotEqual:
        return {op, 7, true};
    case FormulaOperator::And:
        return {op, 4, true};
    case FormulaOperator::Or:
        return {op, 2, true};
    case FormulaOperator::Negate:
    case FormulaOperator::Keep:
        return {op, 60, true};
    case FormulaOperator::Factorial:
        return {op, 61, false};
    }
    // Reached only for a value outside the enumerators, since the switch lists all of them.
    return {op, 0, false};
}

// Only "+" and "-" have prefix forms; every other operator gives nullopt.
std::optional<FormulaOperator> unaryFormOf(FormulaOperator op)
{
    if (op == FormulaOperator::Subtract)
        return FormulaOperator::Negate;
    if (op == FormulaOperator::Add)
        return FormulaOperator::Keep;
    return std::nullopt;
}
