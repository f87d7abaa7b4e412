/*
 * Splits a formula text into tokens in one left-to-right scan. run looks at the character at m_pos
 * and passes control to the reader for numbers, names, quoted texts or punctuation. Each reader
 * records its token through add, which moves m_pos past it. Whitespace only separates tokens. Each
 * position is the 1-based UTF-16 index of the token's first character.
 */
#include "formulatoken.h"

#include "formulaerror.h"

namespace {

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool isHexDigit(QChar ch)
{
    return isDigit(ch) || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

bool startsName(QChar ch)
{
    return ch.isLetter() || ch == u'_';
}

bool continuesName(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_';
}

class Tokenizer {
public:
    explicit Tokenizer(const QString& text) : m_text(text) {}

    std::vector<FormulaToken> run()
    {
        while (m_pos < m_text.size()) {
            const QChar ch = m_text[m_pos];
            if (ch.isSpace())
                ++m_pos;
            else if (isDigit(ch) || (ch == u'.' && isDigit(at(m_pos + 1))))
                readNumber();
            else if (startsName(ch))
                readName();
            else if (ch == u'"')
                readText();
            else
                readPunctuation(ch);
        }
        return std::move(m_tokens);
    }

private:
    // Past the end this gives a null character, which no test accepts, so readers look ahead
    // without a bounds check.
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text[i] : QChar(); }

    FormulaToken& add(FormulaToken::Type type, qsizetype start, qsizetype end)
    {
        FormulaToken token;
        token.type = type;
        token.text = m_text.mid(start, end - start);
        token.position = static_cast<int>(start) + 1;
        m_tokens.push_back(std::move(token));
        m_pos = end;
        return m_tokens.back();
    }

    void readNumber()
    {
        const qsizetype start = m_pos;
        if (at(start) == u'0' && (at(start + 1) == u'x' || at(start + 1) == u'X')) {
            qsizetype end = start + 2;
            while (isHexDigit(at(end)))
                ++end;
            // "0x" with no hex digit after it is an error naming "0x".
            if (end == start + 2)
                throw FormulaError::at(QStringLiteral("Unexpected token ") + m_text.mid(start, 2), start + 1);
            setNumber(add(FormulaToken::Type::Number, start, end), true);
            return;
        }
        qsizetype end = start;
        while (isDigit(at(end)))
            ++end;
        if (at(end) == u'.') {
            ++end;
            while (isDigit(at(end)))
                ++end;
        }
        // The exponent is taken only when a digit follows the optional sign: in "2e" the number
        // ends at "2" and "e" becomes a name.
        if (at(end) == u'e' || at(end) == u'E') {
            qsizetype exponent = end + 1;
            if (at(exponent) == u'+' || at(exponent) == u'-')
                ++exponent;
            if (isDigit(at(exponent))) {
                end = exponent;
                while (isDigit(at(end)))
                    ++end;
            }
        }
        setNumber(add(FormulaToken::Type::Number, start, end), false);
    }

    // The scan above has already matched the number grammar.
    static void setNumber(FormulaToken& token, bool hex)
    {
        try {
            const QStringView text(token.text);
            // Hex digits are parsed without their "0x". A Decimal failure becomes a FormulaError
            // at the token.
            token.number = hex ? *Decimal::fromHexDigits(text.mid(2)) : *Decimal::fromText(text);
        } catch (const DecimalError& error) {
            throw FormulaError::at(QString::fromLatin1(error.what()), token.position);
        }
    }

    void readName()
    {
        qsizetype end = m_pos + 1;
        while (continuesName(at(end)))
            ++end;
        // Only a "(" right after the name makes a call: the Function token leaves it out, but
        // m_pos steps over it. "max (1)" with a space is a name times a bracket.
        if (at(end) == u'(') {
            add(FormulaToken::Type::Function, m_pos, end);
            ++m_pos;
        } else {
            add(FormulaToken::Type::Name, m_pos, end);
        }
    }

    void readText()
    {
        // There is no escape for a quote inside a text; the first quote after the opening one ends
        // it.
        const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
        if (close < 0)
            throw FormulaError::at(QStringLiteral("Unexpected token ") + m_text.mid(m_pos), m_pos + 1);
        const qsizetype start = m_pos;
        FormulaToken& token = add(FormulaToken::Type::Text, start, close + 1);
        // The token keeps the opening quote's position and ends past the closing quote, but its
        // text drops both quotes.
        token.text = m_text.mid(start + 1, close - start - 1);
    }

    void readPunctuation(QChar ch)
    {
        if (ch == u'(' || ch == u')' || ch == u',') {
            const auto type = ch == u'('   ? FormulaToken::Type::Open
                              : ch == u')' ? FormulaToken::Type::Close
                                           : FormulaToken::Type::Comma;
            add(type, m_pos, m_pos + 1);
            return;
        }
        const auto match = matchFormulaOperator(QStringView(m_text).mid(m_pos));
        if (match) {
            add(FormulaToken::Type::Operator, m_pos, m_pos + match->length).op = match->op;
            return;
        }
        // A lone dot gets "Unexpected token"; any other unmatched character is an unknown
        // operator.
        const QString message =
            ch == u'.' ? QStringLiteral("Unexpected token ") : QStringLiteral("Unknown operator ");
        // A character beyond the Basic Multilingual Plane is named whole, not by half its pair.
        const qsizetype length = ch.isHighSurrogate() && at(m_pos + 1).isLowSurrogate() ? 2 : 1;
        throw FormulaError::at(message + m_text.mid(m_pos, length), m_pos + 1);
    }

    // Refers to the caller's text, so the Tokenizer must not outlive it.
    const QString& m_text;
    qsizetype m_pos = 0;
    std::vector<FormulaToken> m_tokens;
};

} // namespace

std::vector<FormulaToken> tokenizeFormula(const QString& text)
{
    return Tokenizer(text).run();
}
