/*
 * Decides whether a text may be stored in a channel's read, write or danger formula field. Plain
 * substring tests on the raw text come first, then a trial evaluation with val = 1, whose result
 * is kept alongside any refusal.
 */
#include "formulacheck.h"

#include "formula.h"

namespace {

bool containsAny(const QString& text, std::initializer_list<const char*> parts)
{
    for (const char* part : parts) {
        if (text.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

// A read or write formula computes a value, so any comparison sign refuses it.
bool hasReadWriteShape(const QString& text)
{
    // These are raw substring tests. "interval" counts as containing val, and "!" refuses
    // factorial, so "val!" fails here.
    return text.contains(QLatin1String("val")) && !containsAny(text, {">", "<", "=", "!"});
}

bool hasDangerShape(const QString& text)
{
    // "val = 3" is refused, because a lone "=" is not among these texts, even though the operator
    // table reads it as equal.
    return text.contains(QLatin1String("val")) && containsAny(text, {">", "<", "==", "!="});
}

} // namespace

FormulaCheck checkFormula(FormulaRole role, const QString& text)
{
    FormulaCheck check;
    if (text.isEmpty())
        return check;
    const bool danger = role == FormulaRole::Danger;
    if (!(danger ? hasDangerShape(text) : hasReadWriteShape(text))) {
        check.refusal = danger ? QStringLiteral("Expression must f(val) logical condition")
                               : QStringLiteral("Expression must f(val) format");
        return check;
    }
    // A formula that fails only at 1 is refused, such as "1/(val-1)", which divides by zero.
    check.evaluation = evaluateFormula(text, Decimal(1));
    if (!check.evaluation.ok())
        check.refusal = danger ? QStringLiteral("Wrong expression! Must f(val) logical condition")
                               : QStringLiteral("Wrong expression! Must f(val) format");
    return check;
}
