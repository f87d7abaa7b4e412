#pragma once

#include "decimal.h"

#include <QString>

#include <optional>

// The outcome of evaluating a formula: a number, no value (the formula gave null), or an error.
struct FormulaResult {
    std::optional<Decimal> value;
    // Empty on success.
    QString error;

    bool ok() const { return error.isEmpty(); }
    // The error, "null", or the number's text: what a log line shows.
    QString text() const
    {
        if (!ok())
            return error;
        return value ? value->toString() : QStringLiteral("null");
    }
};
