#pragma once

#include "decimal.h"
#include "formulafunction.h"
#include "formulaoperator.h"

#include <QString>

#include <vector>

// One node of a parsed formula. Nodes live in one flat vector and refer to their children by
// index, so that neither destruction nor evaluation recurses over the depth of the formula.
struct FormulaNode {
    enum class Kind { Number, Text, Variable, Operator, Call };

    Kind kind = Kind::Number;
    // 1-based position of the node's token, for messages.
    int position = 0;
    // The variable name, the text argument, the operator or the function name as typed.
    QString text;
    Decimal number;
    FormulaOperator op = FormulaOperator::Add;
    FormulaFunction function = FormulaFunction::Not;
    std::vector<int> children;
};

struct FormulaTree {
    std::vector<FormulaNode> nodes;
    int root = -1;
};
