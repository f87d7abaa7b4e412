#pragma once

#include <QStringView>

#include <optional>

enum class FormulaOperator {
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Power,
    Greater,
    GreaterOrEqual,
    Less,
    LessOrEqual,
    Equal,
    NotEqual,
    And,
    Or,
    Negate,
    Keep,
    Factorial,
};

struct FormulaOperatorInfo {
    FormulaOperator op;
    int precedence;
    bool rightGrouping;
};

// The operator whose text is the longest one starting `text`, with the length it takes.
struct FormulaOperatorMatch {
    FormulaOperator op;
    int length;
};
std::optional<FormulaOperatorMatch> matchFormulaOperator(QStringView text);

FormulaOperatorInfo formulaOperatorInfo(FormulaOperator op);
// The prefix form of an operator text that may also stand before an operand.
std::optional<FormulaOperator> unaryFormOf(FormulaOperator op);
