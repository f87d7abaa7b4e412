/*
 * Runs a FormulaTree without recursion. Run keeps a stack of Frames, each a node index with the
 * child to visit next, and a stack of finished values. Each step works on the top frame. Leaves
 * push a value and pop. Eager nodes visit each child in turn, then take the children's values off
 * the value stack and apply the operator or function. IF, && and || visit only the children they
 * need. Variable nodes go through the lookup callback, which may run a nested evaluation.
 */
#include "formulaevaluator.h"

#include "formulaerror.h"

namespace {

using Op = FormulaOperator;

// A text value reaching a numeric use is reported with its position. A null value is reported with
// the caller's message.
Decimal requireNumber(const FormulaValue& value, const char* nullMessage)
{
    if (value.kind == FormulaValue::Kind::Text)
        throw FormulaError::at(QStringLiteral("Unexpected token \"%1\"").arg(value.text), value.position);
    if (value.kind == FormulaValue::Kind::Null)
        throw FormulaError(QLatin1String(nullMessage));
    return value.number;
}

FormulaValue truth(bool value)
{
    return FormulaValue::of(Decimal(value ? 1 : 0));
}

// Text operands are rejected first. A null on either side then makes the values unequal: "NULL ==
// 5" gives 0, "NULL != 5" gives 1, and NULL == NULL also gives 0.
FormulaValue equality(Op op, const FormulaValue& a, const FormulaValue& b)
{
    for (const FormulaValue* side : {&a, &b}) {
        if (side->kind == FormulaValue::Kind::Text)
            requireNumber(*side, "");
    }
    if (a.kind == FormulaValue::Kind::Null || b.kind == FormulaValue::Kind::Null)
        return truth(op == Op::NotEqual);
    const bool equal = requireNumber(a, "") == requireNumber(b, "");
    return truth(op == Op::Equal ? equal : !equal);
}

// Comparisons use Decimal's exact ordering. And and Or never arrive here, because logical handles
// them.
FormulaValue arithmetic(Op op, const Decimal& a, const Decimal& b)
{
    switch (op) {
    case Op::Add:
        return FormulaValue::of(a + b);
    case Op::Subtract:
        return FormulaValue::of(a - b);
    case Op::Multiply:
        return FormulaValue::of(a * b);
    case Op::Divide:
        return FormulaValue::of(a / b);
    case Op::Remainder:
        return FormulaValue::of(Decimal::remainder(a, b));
    case Op::Power:
        return FormulaValue::of(Decimal::power(a, b));
    case Op::Greater:
        return truth(a > b);
    case Op::GreaterOrEqual:
        return truth(a >= b);
    case Op::Less:
        return truth(a < b);
    case Op::LessOrEqual:
        return truth(a <= b);
    default:
        throw FormulaError(QStringLiteral("Unknown operator"));
    }
}

// Equality comes first because it accepts nulls. A single operand means a prefix or factorial
// node: Factorial, Negate, or Keep, which passes the number through unchanged.
FormulaValue applyOperator(Op op, const std::vector<FormulaValue>& operands)
{
    if (op == Op::Equal || op == Op::NotEqual)
        return equality(op, operands[0], operands[1]);
    if (operands.size() == 1) {
        const Decimal x = requireNumber(operands[0], "Operand may not be null.");
        if (op == Op::Factorial)
            return FormulaValue::of(formulaFactorial(x));
        return FormulaValue::of(op == Op::Negate ? -x : x);
    }
    return arithmetic(op, requireNumber(operands[0], "First operand may not be null."),
                      requireNumber(operands[1], "Second operand may not be null."));
}

// Numbers are compared as their toString text. Equal Decimals have equal fields, so equal numbers
// give equal text.
QString textOf(const FormulaValue& value)
{
    if (value.kind == FormulaValue::Kind::Text)
        return value.text;
    return requireNumber(value, "Operand may not be null.").toString();
}

// Every argument must be a number, so a null argument to any of these functions is an error.
FormulaValue applyFunction(FormulaFunction function, const std::vector<FormulaValue>& arguments)
{
    if (function == FormulaFunction::Streq)
        return truth(textOf(arguments[0]) == textOf(arguments[1]));
    std::vector<Decimal> numbers;
    numbers.reserve(arguments.size());
    for (const FormulaValue& argument : arguments)
        numbers.push_back(requireNumber(argument, "Operand may not be null."));
    return FormulaValue::of(applyFormulaFunction(function, numbers));
}

// node indexes tree.nodes. next is the child to start next, which IF and logical nodes use as a
// phase number.
struct Frame {
    int node;
    size_t next = 0;
};

class Run {
public:
    Run(const FormulaTree& tree, const FormulaEvaluator::VariableLookup& lookup)
        : m_tree(tree), m_lookup(lookup)
    {
    }

    // Each finished node leaves exactly one value, which its parent consumes, so the root's value
    // is the one left at the end.
    FormulaValue run()
    {
        m_frames.push_back({m_tree.root});
        while (!m_frames.empty())
            step();
        return std::move(m_values.back());
    }

private:
    void step()
    {
        const FormulaNode& node = m_tree.nodes[static_cast<size_t>(m_frames.back().node)];
        switch (node.kind) {
        case FormulaNode::Kind::Number:
            return finish(FormulaValue::of(node.number));
        case FormulaNode::Kind::Text:
            return finish(textValue(node));
        case FormulaNode::Kind::Variable:
            return finish(m_lookup(node.text, node.position));
        case FormulaNode::Kind::Operator:
            if (node.op == Op::And || node.op == Op::Or)
                return logical(node);
            return eager(node, [&](const std::vector<FormulaValue>& v) { return applyOperator(node.op, v); });
        case FormulaNode::Kind::Call:
            if (node.function == FormulaFunction::If)
                return condition(node);
            return eager(node,
                         [&](const std::vector<FormulaValue>& v) { return applyFunction(node.function, v); });
        }
    }

    static FormulaValue textValue(const FormulaNode& node)
    {
        FormulaValue value;
        value.kind = FormulaValue::Kind::Text;
        value.text = node.text;
        value.position = node.position;
        return value;
    }

    void finish(FormulaValue value)
    {
        m_values.push_back(std::move(value));
        m_frames.pop_back();
    }

    // Starts the child at `index` of the top frame; the frame resumes at `resume`.
    void descend(const FormulaNode& node, size_t index, size_t resume)
    {
        m_frames.back().next = resume;
        m_frames.push_back({node.children[index]});
    }

    FormulaValue takeValue()
    {
        FormulaValue value = std::move(m_values.back());
        m_values.pop_back();
        return value;
    }

    // next counts the children already evaluated, and their values are the top next entries of
    // m_values, in child order. For "1+2", the first step descends to child 0 and the second to
    // child 1. At the third step next is 2, and those two values become the operands. A call with
    // no children, such as RANDOM, applies at once.
    template <class Apply> void eager(const FormulaNode& node, Apply apply)
    {
        const size_t next = m_frames.back().next;
        if (next < node.children.size())
            return descend(node, next, next + 1);
        std::vector<FormulaValue> operands(
            std::make_move_iterator(m_values.end() - static_cast<std::ptrdiff_t>(next)),
            std::make_move_iterator(m_values.end()));
        m_values.resize(m_values.size() - next);
        finish(apply(operands));
    }

    // Phase 0 evaluates the condition. Phase 1 chooses a branch: zero picks child 2 and any other
    // number picks child 1. So IF(0, 1/0, 5) gives 5 and never divides. At phase 2 the branch's
    // value is already on top of m_values and becomes IF's value, so the frame is popped without
    // finish.
    void condition(const FormulaNode& node)
    {
        const size_t next = m_frames.back().next;
        if (next == 0)
            return descend(node, 0, 1);
        if (next == 2)
            return m_frames.pop_back();
        const Decimal test = requireNumber(takeValue(), "Condition may not be null.");
        descend(node, test.isZero() ? 2 : 1, 2);
    }

    // The first operand decides when it differs from isAnd: a zero first gives 0 for &&, and a
    // nonzero first gives 1 for ||, without evaluating the second. Otherwise the result is the
    // truth of the second. Results are always 0 or 1, so "0 || 5" gives 1.
    void logical(const FormulaNode& node)
    {
        const size_t next = m_frames.back().next;
        if (next == 0)
            return descend(node, 0, 1);
        const bool isAnd = node.op == Op::And;
        if (next == 1) {
            const bool first = !requireNumber(takeValue(), "First operand may not be null.").isZero();
            if (first != isAnd)
                return finish(truth(first));
            return descend(node, 1, 2);
        }
        finish(truth(!requireNumber(takeValue(), "Second operand may not be null.").isZero()));
    }

    const FormulaTree& m_tree;
    const FormulaEvaluator::VariableLookup& m_lookup;
    std::vector<Frame> m_frames;
    std::vector<FormulaValue> m_values;
};

} // namespace

// A FormulaError from a nested variable evaluation passes through unchanged.
FormulaValue FormulaEvaluator::evaluate(const FormulaTree& tree) const
{
    try {
        return Run(tree, m_lookup).run();
    } catch (const DecimalError& error) {
        throw FormulaError(QString::fromLatin1(error.what()));
    }
}
