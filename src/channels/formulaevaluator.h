#pragma once

#include "formulatree.h"
#include "formulavalue.h"

#include <functional>

// Evaluates a tree with an explicit stack, so that deep formulas cannot exhaust the call stack.
// IF evaluates only the chosen branch; "&&" and "||" stop at a deciding first operand.
class FormulaEvaluator {
public:
    using VariableLookup = std::function<FormulaValue(const QString& name, int position)>;

    explicit FormulaEvaluator(VariableLookup lookup) : m_lookup(std::move(lookup)) {}

    // Throws FormulaError (DecimalError is turned into one).
    FormulaValue evaluate(const FormulaTree& tree) const;

private:
    VariableLookup m_lookup;
};
