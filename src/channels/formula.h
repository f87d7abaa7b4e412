#pragma once

#include "decimal.h"
#include "formularesult.h"
#include "formulatree.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

// A formula made from a text, with its variables; the constants (PI, e, TRUE, NULL ...) are
// variables set in advance, which setVariable may replace.
class Formula {
public:
    explicit Formula(const QString& text);

    bool isValid() const { return m_parseError.isEmpty(); }
    const QString& parseError() const { return m_parseError; }

    void setVariable(const QString& name, const std::optional<Decimal>& value);
    // A number text gives that number, "null" no value, and any other text is a formula
    // evaluated when the variable is used.
    void setVariable(const QString& name, const QString& valueText);

    FormulaResult evaluate() const;

    struct Variable {
        std::optional<Decimal> value;
        std::shared_ptr<const FormulaTree> formula;
        QString error;
    };

private:
    std::shared_ptr<const FormulaTree> m_tree;
    QString m_parseError;
    QHash<QString, Variable> m_variables;
};

// Makes the formula, sets "val", evaluates; never throws.
FormulaResult evaluateFormula(const QString& text, const std::optional<Decimal>& val);
