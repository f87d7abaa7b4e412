/*
 * Builds a formula from text and evaluates it against named variables. A Formula starts from a
 * copy of a shared constants table, and setVariable adds or replaces entries. Each entry holds a
 * number, no value, a parsed formula evaluated on use, or a saved failure message. evaluate makes
 * a fresh Scope for each call: the Scope checks the tree's names, then runs a FormulaEvaluator
 * whose lookup callback returns to the Scope, which evaluates formula variables recursively,
 * caches them and detects cycles.
 */
#include "formula.h"

#include "formulaerror.h"
#include "formulaevaluator.h"
#include "formulaparser.h"

#include <QSet>

namespace {

// Chains of variables defined by formulas deeper than this are refused.
constexpr int kMaxVariableDepth = 32;

// The table is built on the first call and shared after that. Each Formula copies it, so
// setVariable never alters it. The NULL spellings are empty entries, which lookup turns into a
// null value.
const QHash<QString, Formula::Variable>& constants()
{
    static const QHash<QString, Formula::Variable> table = [] {
        QHash<QString, Formula::Variable> t;
        const auto number = [&](const char* name, const char* text) {
            t.insert(QString::fromLatin1(name), {Decimal::fromText(QString::fromLatin1(text)), nullptr, {}});
        };
        number("PI", "3."
                     "141592653589793238462643383279502884197169399375105820974944592307816406286208998628034"
                     "8253421170679");
        number("e", "2.718281828459045235360287471352662497757247093699959574966967627724076630");
        for (const char* name : {"TRUE", "true", "True"})
            number(name, "1");
        for (const char* name : {"FALSE", "false", "False"})
            number(name, "0");
        for (const char* name : {"NULL", "null", "Null"})
            t.insert(QString::fromLatin1(name), {});
        number("theAnswerToLifeTheUniverseAndEverything", "42");
        return t;
    }();
    return table;
}

FormulaError unknownName(const FormulaNode& node)
{
    return FormulaError::at(QStringLiteral("Unknown operator or function: ") + node.text, node.position);
}

// Resolves variables during one evaluation; a variable's formula is evaluated once and kept.
class Scope {
public:
    explicit Scope(const QHash<QString, Formula::Variable>& variables) : m_variables(variables) {}

    // Names are checked before anything is evaluated, so an unknown name inside an IF branch that
    // is not taken still fails. Nested calls from lookup check each variable's own tree the same
    // way.
    FormulaValue evaluate(const FormulaTree& tree)
    {
        // Every name must be known, also in branches that this evaluation does not take.
        for (const FormulaNode& node : tree.nodes) {
            if (node.kind == FormulaNode::Kind::Variable && !m_variables.contains(node.text))
                throw unknownName(node);
        }
        const FormulaEvaluator evaluator(
            [this](const QString& name, int position) { return lookup(name, position); });
        return evaluator.evaluate(tree);
    }

private:
    // The order matters. A stored error fails first, a plain entry gives its number or null, and
    // then comes a cached result. For formula variables, m_active holds the chain being evaluated:
    // with a = "b+1" and b = "a", evaluating a activates a and then b, and the lookup of a inside
    // b finds it active. Results are cached, so a variable used twice, even one containing RANDOM,
    // gives one value per evaluation.
    FormulaValue lookup(const QString& name, int position)
    {
        const Formula::Variable& variable = m_variables[name];
        if (!variable.error.isEmpty())
            throw FormulaError(variable.error);
        if (!variable.formula)
            return variable.value ? FormulaValue::of(*variable.value) : FormulaValue();
        if (const auto known = m_known.constFind(name); known != m_known.constEnd())
            return *known;
        if (m_active.contains(name))
            throw FormulaError(QStringLiteral("Circular reference to variable ") + name);
        if (m_active.size() >= kMaxVariableDepth)
            throw FormulaError(QStringLiteral("Variables nested too deeply"));
        m_active.insert(name);
        // An exception here leaves the name in m_active, but it also ends the whole evaluation,
        // and this Scope with it.
        FormulaValue value = evaluate(*variable.formula);
        m_active.remove(name);
        m_known.insert(name, value);
        return value;
    }

    // This refers to the Formula's map. The map outlives the Scope because Formula::evaluate
    // creates the Scope as a temporary.
    const QHash<QString, Formula::Variable>& m_variables;
    QHash<QString, FormulaValue> m_known;
    QSet<QString> m_active;
};

} // namespace

// A parse failure is kept as the message and leaves m_tree null. isValid reports it, and evaluate
// returns it.
Formula::Formula(const QString& text) : m_variables(constants())
{
    try {
        m_tree = std::make_shared<const FormulaTree>(parseFormula(text));
    } catch (const FormulaError& error) {
        m_parseError = error.message();
    }
}

void Formula::setVariable(const QString& name, const std::optional<Decimal>& value)
{
    m_variables.insert(name, {value, nullptr, {}});
}

// Failures from parsing the text or from an out-of-range number are stored in the entry. They
// surface only when a formula uses this variable. Only the exact text "null" means no value.
void Formula::setVariable(const QString& name, const QString& valueText)
{
    Variable variable;
    try {
        if (valueText == QLatin1String("null"))
            variable = {};
        else if (const auto number = Decimal::fromText(valueText))
            variable.value = number;
        else
            variable.formula = std::make_shared<const FormulaTree>(parseFormula(valueText));
    } catch (const FormulaError& error) {
        variable.error = error.message();
    } catch (const DecimalError& error) {
        variable.error = QString::fromLatin1(error.what());
    }
    m_variables.insert(name, variable);
}

// A text value at the top level is an error. A null value gives a result with neither a value nor
// an error, as with the formula "NULL".
FormulaResult Formula::evaluate() const
{
    FormulaResult result;
    if (!isValid()) {
        result.error = m_parseError;
        return result;
    }
    try {
        const FormulaValue value = Scope(m_variables).evaluate(*m_tree);
        if (value.kind == FormulaValue::Kind::Text)
            throw FormulaError::at(QStringLiteral("Unexpected token \"%1\"").arg(value.text), value.position);
        if (value.kind == FormulaValue::Kind::Number)
            result.value = value.number;
    } catch (const FormulaError& error) {
        result.error = error.message();
    }
    return result;
}

FormulaResult evaluateFormula(const QString& text, const std::optional<Decimal>& val)
{
    Formula formula(text);
    formula.setVariable(QStringLiteral("val"), val);
    return formula.evaluate();
}
