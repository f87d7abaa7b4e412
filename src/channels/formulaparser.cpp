/*
 * Turns a formula text into a FormulaTree in one shunting-yard pass. tokenizeFormula splits the
 * text, then Parser hands each token to handle. handle pushes the indices of finished nodes on
 * m_operands and holds operators, brackets and calls on m_pending until precedence or a closing
 * bracket lets them reduce. m_previous records what kind of token came last. Every handler reads
 * it to tell an operand position from an operator position and to choose its error message. After
 * the last token, finish reduces what remains and checks that no bracket stayed open; the top
 * operand becomes the root.
 */
#include "formulaparser.h"

#include "formulaerror.h"
#include "formulatoken.h"

namespace {

// What the token before the current one was, which decides whether an operand comes next.
enum class Previous { Start, Operand, Binary, Unary, Open, Comma };

// An entry of the waiting stack: an operator waiting for its operands, or an open bracket or
// function call waiting for its close. Only a Call uses function and arguments.
struct Pending {
    enum class Kind { Binary, Unary, Group, Call };
    Kind kind = Kind::Binary;
    FormulaOperator op = FormulaOperator::Add;
    FormulaFunctionInfo function{};
    QString text;
    int position = 0;
    // Size of the operand stack when a group opened, and the arguments it has closed so far.
    size_t operandBase = 0;
    int arguments = 0;

    // Groups stop both reduceToGroup and the precedence loop in binary, so operators inside a
    // bracket never reduce past it.
    bool isGroup() const { return kind == Kind::Group || kind == Kind::Call; }
};

class Parser {
public:
    // Each token is handled in order and then kept in m_lastToken, which some errors name; the
    // pointer stays valid because the token vector outlives this call.
    FormulaTree run(const std::vector<FormulaToken>& tokens)
    {
        if (tokens.empty())
            throw FormulaError(QStringLiteral("Empty expression"));
        for (const FormulaToken& token : tokens) {
            handle(token);
            m_lastToken = &token;
        }
        finish();
        m_tree.root = m_operands.back();
        return std::move(m_tree);
    }

private:
    // True after Start, an operator, an open bracket or a comma; a postfix operator leaves
    // m_previous at Operand.
    bool expectsOperand() const { return m_previous != Previous::Operand; }

    void handle(const FormulaToken& token)
    {
        switch (token.type) {
        case FormulaToken::Type::Number:
        case FormulaToken::Type::Name:
        case FormulaToken::Type::Text:
            return operand(token);
        case FormulaToken::Type::Function:
            return openCall(token);
        case FormulaToken::Type::Open:
            return openGroup(token);
        case FormulaToken::Type::Comma:
            return comma(token);
        case FormulaToken::Type::Close:
            return close(token);
        case FormulaToken::Type::Operator:
            return operatorToken(token);
        }
    }

    // A child is always added before its parent, so every child index is below its parent's.
    int addNode(FormulaNode node)
    {
        m_tree.nodes.push_back(std::move(node));
        return static_cast<int>(m_tree.nodes.size()) - 1;
    }

    void requireOperator(const FormulaToken& token) const
    {
        if (!expectsOperand())
            throw FormulaError::at(QStringLiteral("Missing operator"), token.position);
    }

    [[noreturn]] void missingParameters() const
    {
        throw FormulaError::at(QStringLiteral("Missing parameter(s) for operator ") + m_lastToken->text,
                               m_lastToken->position);
    }

    void operand(const FormulaToken& token)
    {
        requireOperator(token);
        FormulaNode node;
        node.kind = token.type == FormulaToken::Type::Number ? FormulaNode::Kind::Number
                    : token.type == FormulaToken::Type::Name ? FormulaNode::Kind::Variable
                                                             : FormulaNode::Kind::Text;
        node.position = token.position;
        node.text = token.text;
        node.number = token.number;
        m_operands.push_back(addNode(std::move(node)));
        m_previous = Previous::Operand;
    }

    void push(Pending pending)
    {
        // Only brackets and calls count toward the depth, so the 65th one open at once throws.
        // operandBase records where the group's own operands will start.
        if (pending.isGroup() && ++m_nesting > kMaxFormulaNesting)
            throw FormulaError(QStringLiteral("Expression nested too deeply"));
        pending.operandBase = m_operands.size();
        m_pending.push_back(std::move(pending));
    }

    void openCall(const FormulaToken& token)
    {
        // Unlike a bare bracket, a call right after an operand is not a multiplication: "2max(1)"
        // throws Missing operator.
        requireOperator(token);
        // The tokenizer has already stepped over the "(" after the name, so this token opens the
        // group itself and no Open token follows.
        const auto function = findFormulaFunction(token.text);
        if (!function)
            throw FormulaError::at(QStringLiteral("Unknown function ") + token.text, token.position);
        Pending call;
        call.kind = Pending::Kind::Call;
        call.function = *function;
        call.text = token.text;
        call.position = token.position;
        push(std::move(call));
        m_previous = Previous::Open;
    }

    void openGroup(const FormulaToken& token)
    {
        if (!expectsOperand()) {
            // A bracket right after a number, a variable or a bracket multiplies.
            const auto before = m_lastToken->type;
            // Only Number, Name and Close qualify: "2(3)" and "(1)(2)" multiply, while a text or
            // "3!" before a bracket throws.
            if (before != FormulaToken::Type::Number && before != FormulaToken::Type::Name &&
                before != FormulaToken::Type::Close)
                throw FormulaError::at(QStringLiteral("Missing operator"), token.position);
            binary(FormulaOperator::Multiply, QStringLiteral("*"), token.position);
        }
        Pending group;
        group.kind = Pending::Kind::Group;
        group.position = token.position;
        push(std::move(group));
        m_previous = Previous::Open;
    }

    void comma(const FormulaToken& token)
    {
        // An operator right before the comma lacks its right operand; a comma after the start, an
        // open bracket or another comma has no argument before it.
        if (m_previous == Previous::Binary || m_previous == Previous::Unary)
            missingParameters();
        if (expectsOperand())
            throw FormulaError::at(QStringLiteral("Unexpected comma"), token.position);
        // Reducing to the nearest group finishes the argument before the comma, leaving it on
        // m_operands above the call's operandBase.
        reduceToGroup();
        if (m_pending.empty())
            throw FormulaError::at(QStringLiteral("Unexpected comma"), token.position);
        // A comma in a plain bracket, as in "(1,2)", would leave two values where one is expected.
        if (m_pending.back().kind == Pending::Kind::Group)
            throw FormulaError(QStringLiteral("Too many numbers or variables"));
        ++m_pending.back().arguments;
        m_previous = Previous::Comma;
    }

    void close(const FormulaToken& token)
    {
        if (m_previous == Previous::Binary || m_previous == Previous::Unary)
            missingParameters();
        // In "max(1,)" m_lastToken is still the comma, so its position is reported.
        if (m_previous == Previous::Comma)
            throw FormulaError::at(QStringLiteral("Unexpected comma"), m_lastToken->position);
        // Open last means nothing stands between the brackets, as in "()" or "max()".
        const bool empty = m_previous == Previous::Open;
        reduceToGroup();
        if (m_pending.empty())
            throw FormulaError(QStringLiteral("Mismatched parentheses"));
        Pending group = std::move(m_pending.back());
        m_pending.pop_back();
        --m_nesting;
        // arguments counts commas, so "max(1,2,3)" has two plus the last one. A plain group needs
        // no node: its single value is already the top operand.
        if (group.kind == Pending::Kind::Call)
            finishCall(group, group.arguments + (empty ? 0 : 1));
        else if (empty)
            throw FormulaError(QStringLiteral("Empty expression"));
        m_previous = Previous::Operand;
    }

    void finishCall(const Pending& call, int arguments)
    {
        const FormulaFunctionInfo& info = call.function;
        // A negative count marks a function taking any number of arguments, at least one;
        // otherwise the count must match exactly.
        if (info.arguments < 0 && arguments == 0)
            throw FormulaError(QLatin1String(info.name) + QStringLiteral(" requires at least one parameter"));
        if (info.arguments >= 0 && arguments != info.arguments)
            throw FormulaError(QStringLiteral("Function %1 expected %2 parameters, got %3")
                                   .arg(call.text)
                                   .arg(info.arguments)
                                   .arg(arguments));
        FormulaNode node;
        node.kind = FormulaNode::Kind::Call;
        node.position = call.position;
        node.text = call.text;
        node.function = info.function;
        // Everything on m_operands from where the call opened is its arguments, in written order,
        // since each was reduced to one operand at its comma or close.
        node.children.assign(m_operands.begin() + static_cast<std::ptrdiff_t>(call.operandBase),
                             m_operands.end());
        m_operands.resize(call.operandBase);
        m_operands.push_back(addNode(std::move(node)));
    }

    void operatorToken(const FormulaToken& token)
    {
        if (expectsOperand()) {
            // In operand position an operator can only be a prefix one; unaryFormOf gives that
            // form, or none.
            const auto unary = unaryFormOf(token.op);
            if (unary) {
                Pending pending;
                pending.kind = Pending::Kind::Unary;
                pending.op = *unary;
                pending.text = token.text;
                pending.position = token.position;
                push(std::move(pending));
                m_previous = Previous::Unary;
                return;
            }
            const QString message = token.op == FormulaOperator::Factorial
                                        ? QStringLiteral("Invalid position for unary operator ")
                                        : QStringLiteral("Unknown unary operator ");
            throw FormulaError::at(message + token.text, token.position);
        }
        if (token.op == FormulaOperator::Factorial) {
            // The postfix operator binds tighter than anything, so it takes the last operand now.
            makeOperatorNode(token.op, token.text, token.position, 1);
            return;
        }
        binary(token.op, token.text, token.position);
    }

    void binary(FormulaOperator op, const QString& text, int position)
    {
        const FormulaOperatorInfo info = formulaOperatorInfo(op);
        // Reduces waiting operators that bind at least as tightly, stopping at a group. Equal
        // precedence reduces unless the new operator groups to the right: "1-2-3" reduces 1-2
        // before the second minus is pushed, giving (1-2)-3.
        while (!m_pending.empty() && !m_pending.back().isGroup()) {
            const FormulaOperatorInfo top = formulaOperatorInfo(m_pending.back().op);
            if (top.precedence < info.precedence || (top.precedence == info.precedence && info.rightGrouping))
                break;
            reduceTop();
        }
        Pending pending;
        pending.kind = Pending::Kind::Binary;
        pending.op = op;
        pending.text = text;
        pending.position = position;
        push(std::move(pending));
        m_previous = Previous::Binary;
    }

    void makeOperatorNode(FormulaOperator op, const QString& text, int position, size_t operands)
    {
        FormulaNode node;
        node.kind = FormulaNode::Kind::Operator;
        node.op = op;
        node.text = text;
        node.position = position;
        // Takes the last operands in stack order, so a binary's left operand is children[0]. The
        // stack shrinks by that count and gains the new node.
        node.children.assign(m_operands.end() - static_cast<std::ptrdiff_t>(operands), m_operands.end());
        m_operands.resize(m_operands.size() - operands);
        m_operands.push_back(addNode(std::move(node)));
    }

    void reduceTop()
    {
        const Pending top = std::move(m_pending.back());
        m_pending.pop_back();
        makeOperatorNode(top.op, top.text, top.position, top.kind == Pending::Kind::Binary ? 2 : 1);
    }

    void reduceToGroup()
    {
        while (!m_pending.empty() && !m_pending.back().isGroup())
            reduceTop();
    }

    // Ending on Open or Comma, as in "max(1,", leaves a bracket unclosed; so does a group still
    // waiting after reduction, as in "(1+2".
    void finish()
    {
        if (m_previous == Previous::Binary || m_previous == Previous::Unary)
            missingParameters();
        if (expectsOperand())
            throw FormulaError(QStringLiteral("Mismatched parentheses"));
        reduceToGroup();
        if (!m_pending.empty())
            throw FormulaError(QStringLiteral("Mismatched parentheses"));
    }

    FormulaTree m_tree;
    // Indices into m_tree.nodes of finished subtrees that no operator or call has taken yet.
    std::vector<int> m_operands;
    std::vector<Pending> m_pending;
    Previous m_previous = Previous::Start;
    const FormulaToken* m_lastToken = nullptr;
    int m_nesting = 0;
};

} // namespace

FormulaTree parseFormula(const QString& text)
{
    // The length is counted in UTF-16 units, before tokenizing. The token vector is a temporary
    // that lives until run returns.
    if (text.size() > kMaxFormulaLength)
        throw FormulaError(QStringLiteral("Expression too long"));
    return Parser().run(tokenizeFormula(text));
}
