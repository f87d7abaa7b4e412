#pragma once

#include "decimal.h"

#include <QStringView>

#include <optional>
#include <vector>

enum class FormulaFunction {
    Not,
    If,
    Streq,
    Random,
    Min,
    Max,
    Abs,
    Round,
    Floor,
    Ceiling,
    Sqrt,
    Log,
    Log10,
    Fact,
    Sin,
    Cos,
    Tan,
    Cot,
    Sec,
    Csc,
    SinR,
    CosR,
    TanR,
    CotR,
    SecR,
    CscR,
    Asin,
    Acos,
    Atan,
    Acot,
    AsinR,
    AcosR,
    AtanR,
    AcotR,
    Atan2,
    Atan2R,
    Rad,
    Deg,
};

struct FormulaFunctionInfo {
    FormulaFunction function;
    const char* name;
    // -1 for one or more.
    int arguments;
};

// Function names are matched regardless of case.
std::optional<FormulaFunctionInfo> findFormulaFunction(QStringView name);

// Every function but IF and STREQ, whose arguments are not plain numbers; throws FormulaError
// or DecimalError.
Decimal applyFormulaFunction(FormulaFunction function, const std::vector<Decimal>& arguments);

// Factorial of the integer part, refused above 50.
Decimal formulaFactorial(const Decimal& operand);
