#pragma once

#include "decimal.h"
#include "formulaoperator.h"

#include <QString>

#include <vector>

struct FormulaToken {
    enum class Type { Number, Name, Function, Text, Operator, Open, Close, Comma };

    Type type = Type::Number;
    // As typed: a number, a name, a function name without its "(", a text without its quotes.
    QString text;
    // 1-based, in UTF-16 units of the formula text.
    int position = 0;
    Decimal number;
    FormulaOperator op = FormulaOperator::Add;
};

// Splits a formula text into tokens; throws FormulaError on a character that starts none.
std::vector<FormulaToken> tokenizeFormula(const QString& text);
