#pragma once

#include "decimal.h"

#include <QString>

// What a formula node gives: a number, no value (null), or a text argument for STREQ.
struct FormulaValue {
    enum class Kind { Number, Null, Text };

    Kind kind = Kind::Null;
    Decimal number;
    QString text;
    // Where a text stands in the formula, for the message when it is used as a number.
    int position = 0;

    static FormulaValue of(Decimal value)
    {
        FormulaValue v;
        v.kind = Kind::Number;
        v.number = std::move(value);
        return v;
    }
};
