/*
 * Implements an arbitrary-precision decimal as a GMP integer coefficient times a power of ten.
 * Results of +, *, /, rounding and parsing pass through fromParts, which rounds to Precision
 * significant digits half away from zero, strips trailing zeros and throws OutOfRange when the
 * adjusted exponent passes MaxExponent either way. Because of the stripping, each value has a
 * single representation, which operator== depends on. power chooses between exact
 * square-and-multiply, a reciprocal path and a logarithm path, and turns any range failure on
 * those paths into PowerTooExpensive.
 */
#include "decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Whole exponents up to this are multiplied out (at most 60 squarings); a
// larger one goes through the logarithm.
constexpr std::int64_t kMaxIntegerPower = 1'000'000'000'000'000'000;
// Guard digits kept while multiplying out an integer power.
constexpr int kPowerGuardDigits = 10;

// n must not be negative, since it is cast to unsigned long.
mpz_class pow10(std::int64_t n)
{
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return r;
}

std::int64_t digitCount(const mpz_class& c)
{
    if (sgn(c) == 0)
        return 1;
    // mpz_sizeinbase may overstate the decimal size by one, so the result is checked against
    // 10^(d-1). For 99 it may answer 3, and since 99 < 100 the count drops to 2.
    std::int64_t d = static_cast<std::int64_t>(mpz_sizeinbase(c.get_mpz_t(), 10));
    mpz_class magnitude = ::abs(c);
    if (magnitude < pow10(d - 1))
        --d;
    return d;
}

// Divides by 10^drop, rounding the magnitude half away from zero.
mpz_class divideRounded(const mpz_class& c, std::int64_t drop)
{
    // Example: c = -25, drop = 1. The magnitude 25 gives q = 2 and r = 5; since 2·5 >= 10, q
    // becomes 3, and the result is -3.
    const mpz_class unit = pow10(drop);
    mpz_class q, r;
    const mpz_class magnitude = ::abs(c);
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), magnitude.get_mpz_t(), unit.get_mpz_t());
    if (2 * r >= unit)
        ++q;
    return sgn(c) < 0 ? mpz_class(-q) : q;
}

// Keeps at most the given number of significant digits and raises e by the count dropped. For
// example, 12345 with e = 0 and digits = 3 becomes 123 with e = 2.
void roundToDigits(mpz_class& c, std::int64_t& e, std::int64_t digits)
{
    const std::int64_t d = digitCount(c);
    if (d <= digits)
        return;
    c = divideRounded(c, d - digits);
    e += d - digits;
}

// Zero gets exponent 0, so every zero has the same representation.
void stripTrailingZeros(mpz_class& c, std::int64_t& e)
{
    if (sgn(c) == 0) {
        e = 0;
        return;
    }
    while (mpz_divisible_ui_p(c.get_mpz_t(), 10)) {
        mpz_divexact_ui(c.get_mpz_t(), c.get_mpz_t(), 10);
        ++e;
    }
}

[[noreturn]] void throwError(DecimalError::Kind kind)
{
    switch (kind) {
    case DecimalError::Kind::DivisionByZero:
        throw DecimalError(kind, "Cannot divide by 0.");
    case DecimalError::Kind::OutOfRange:
        throw DecimalError(kind, "Number out of range");
    case DecimalError::Kind::PowerTooExpensive:
        throw DecimalError(kind, "Exponentiation too expensive");
    case DecimalError::Kind::PowerInvalid:
        throw DecimalError(kind, "Exponentiation invalid");
    case DecimalError::Kind::DivisionImpossible:
        throw DecimalError(kind, "Division impossible");
    }
    throw DecimalError(kind, "Invalid operation");
}

bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Reads an exponent's digits, saturating far outside the allowed range.
std::int64_t readExponentDigits(QStringView digits)
{
    // Stopping past the bound keeps the int64 accumulation from overflowing: the value can reach
    // at most one more digit.
    std::int64_t value = 0;
    for (QChar ch : digits) {
        value = value * 10 + (ch.unicode() - u'0');
        if (value > 100'000'000'000'000'000)
            return value;
    }
    return value;
}

} // namespace

Decimal::Decimal(long value) : m_coefficient(value)
{
    // Strips trailing zeros only; no rounding to Precision happens here.
    stripTrailingZeros(m_coefficient, m_exponent);
}

Decimal Decimal::fromParts(mpz_class coefficient, std::int64_t exponent)
{
    Decimal d;
    // Rounding comes before stripping and the range check, so a carry is stripped and checked too.
    // For example, 999 rounded to two digits gives 100 with e = 1, which then becomes 1 with e =
    // 3.
    roundToDigits(coefficient, exponent, Precision);
    stripTrailingZeros(coefficient, exponent);
    d.m_coefficient = std::move(coefficient);
    d.m_exponent = exponent;
    if (!d.isZero()) {
        const std::int64_t adjusted = d.adjustedExponent();
        if (adjusted > MaxExponent || adjusted < -MaxExponent)
            throwError(DecimalError::Kind::OutOfRange);
    }
    return d;
}

// Accepts an optional sign, digits, an optional fraction and an optional exponent with at least
// one digit, and nothing else, not even spaces. "5." and ".5" pass; "." and an exponent with no
// digits do not.
std::optional<Decimal> Decimal::fromText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    const qsizetype intStart = i;
    while (i < n && isAsciiDigit(text[i]))
        ++i;
    QString digits = text.mid(intStart, i - intStart).toString();
    qsizetype fractionLength = 0;
    if (i < n && text[i] == u'.') {
        const qsizetype fracStart = ++i;
        while (i < n && isAsciiDigit(text[i]))
            ++i;
        fractionLength = i - fracStart;
        digits += text.mid(fracStart, fractionLength);
    }
    if (digits.isEmpty())
        return std::nullopt;
    std::int64_t exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        bool negativeExponent = false;
        if (++i < n && (text[i] == u'+' || text[i] == u'-'))
            negativeExponent = text[i++] == u'-';
        const qsizetype expStart = i;
        while (i < n && isAsciiDigit(text[i]))
            ++i;
        if (i == expStart)
            return std::nullopt;
        exponent = readExponentDigits(text.mid(expStart, i - expStart));
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;
    mpz_class coefficient(digits.toStdString(), 10);
    if (negative)
        coefficient = -coefficient;
    // Fraction digits lower the exponent: "12.34e1" gives coefficient 1234 and exponent 1 - 2 =
    // -1.
    return fromParts(std::move(coefficient), exponent - fractionLength);
}

std::optional<Decimal> Decimal::fromHexDigits(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar ch : digits) {
        if (!isAsciiDigit(ch) && !(ch >= u'a' && ch <= u'f') && !(ch >= u'A' && ch <= u'F'))
            return std::nullopt;
    }
    // Hex digits are read as a non-negative integer, and no sign is accepted.
    return fromParts(mpz_class(digits.toString().toStdString(), 16), 0);
}

Decimal Decimal::fromDouble(double value)
{
    char buffer[64];
    // std::to_chars writes the shortest text that reads back as the same double.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return *fromText(QString::fromLatin1(buffer, end - buffer));
}

double Decimal::toDouble() const
{
    // Builds "coefficient e exponent" text so that from_chars does the rounding. Overflow and
    // underflow come back as result_out_of_range, which is mapped to ±infinity or ±0 by the
    // adjusted exponent.
    const std::string text = m_coefficient.get_str() + "e" + std::to_string(m_exponent);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        const double magnitude = adjustedExponent() > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return signum() < 0 ? -magnitude : magnitude;
    }
    return value;
}

QString Decimal::toString() const
{
    const QString digits = QString::fromStdString(mpz_class(::abs(m_coefficient)).get_str());
    const QString sign = signum() < 0 ? QStringLiteral("-") : QString();
    const std::int64_t adjusted = adjustedExponent();
    // Outside these bounds the text switches to scientific form with one digit before the point.
    // For example, coefficient 12345 with exponent 200 prints as 1.2345E+204.
    if (adjusted > 140 || adjusted < -40) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1)
            mantissa += u'.' + digits.mid(1);
        return sign + mantissa + (adjusted >= 0 ? "E+" : "E-") + QString::number(std::abs(adjusted));
    }
    if (m_exponent >= 0)
        return sign + digits + QString(m_exponent, u'0');
    // Examples: coefficient 12345 with exponent -2 has 3 integer digits and prints "123.45"; with
    // exponent -7 the count is -2, giving "0.0012345".
    const qsizetype integerDigits = digits.size() + m_exponent;
    if (integerDigits > 0)
        return sign + digits.left(integerDigits) + u'.' + digits.mid(integerDigits);
    return sign + "0." + QString(-integerDigits, u'0') + digits;
}

std::int64_t Decimal::adjustedExponent() const
{
    return m_exponent + digitCount(m_coefficient) - 1;
}

std::int64_t Decimal::truncToInt64() const
{
    // Magnitudes below 1 truncate to 0. Above an adjusted exponent of 18 the value cannot fit in
    // int64, so it saturates toward its sign.
    if (isZero() || adjustedExponent() < 0)
        return 0;
    const std::int64_t saturated =
        signum() < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    if (adjustedExponent() > 18)
        return saturated;
    const Decimal whole = truncated();
    const mpz_class value = whole.m_coefficient * pow10(whole.m_exponent);
    return value.fits_slong_p() ? value.get_si() : saturated;
}

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    d.m_coefficient = -d.m_coefficient;
    return d;
}

Decimal Decimal::abs() const
{
    return signum() < 0 ? -*this : *this;
}

Decimal Decimal::floor() const
{
    if (isInteger())
        return *this;
    if (adjustedExponent() < 0)
        return Decimal(signum() < 0 ? -1 : 0);
    mpz_class q;
    // mpz_fdiv_q rounds toward minus infinity. For example, -12.5 (coefficient -125, exponent -1)
    // floors to -13.
    mpz_fdiv_q(q.get_mpz_t(), m_coefficient.get_mpz_t(), pow10(-m_exponent).get_mpz_t());
    return fromParts(q, 0);
}

Decimal Decimal::ceiling() const
{
    if (isInteger())
        return *this;
    if (adjustedExponent() < 0)
        return Decimal(signum() > 0 ? 1 : 0);
    mpz_class q;
    mpz_cdiv_q(q.get_mpz_t(), m_coefficient.get_mpz_t(), pow10(-m_exponent).get_mpz_t());
    return fromParts(q, 0);
}

Decimal Decimal::truncated() const
{
    // A negative value floors its magnitude and negates the result, so the cut goes toward zero.
    return signum() < 0 ? -abs().floor() : floor();
}

Decimal Decimal::rounded(std::int64_t decimals) const
{
    constexpr std::int64_t bound = 4'000'000'000'000'000'000;
    // target is the exponent of the last kept digit, so rounded(2) keeps 10^-2. The clamp keeps
    // the negation within int64.
    const std::int64_t target = -std::clamp(decimals, -bound, bound);
    if (m_exponent >= target)
        return *this;
    const std::int64_t drop = target - m_exponent;
    // In this case the value is below a tenth of the last kept unit and would round to 0 anyway,
    // for example 0.009 rounded to 0 decimals.
    if (drop > digitCount(m_coefficient))
        return Decimal();
    return fromParts(divideRounded(m_coefficient, drop), target);
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;
    const bool aIsBig = a.adjustedExponent() >= b.adjustedExponent();
    const Decimal& big = aIsBig ? a : b;
    Decimal small = aIsBig ? b : a;
    // An operand far below the last rounded digit only decides the rounding, so one digit
    // of its sign stands in for it and the alignment stays short.
    const std::int64_t stickyExponent = big.adjustedExponent() - Decimal::Precision - 2;
    // Without this step, 1E+100 + 1E-100 would be aligned to a product of about 200 digits. With
    // it, the small side becomes ±1 at stickyExponent.
    if (small.adjustedExponent() < stickyExponent) {
        small.m_coefficient = small.signum();
        small.m_exponent = stickyExponent;
    }
    const std::int64_t e = std::min(big.m_exponent, small.m_exponent);
    const mpz_class sum =
        big.m_coefficient * pow10(big.m_exponent - e) + small.m_coefficient * pow10(small.m_exponent - e);
    return Decimal::fromParts(sum, e);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    return a + -b;
}

// Coefficients multiply exactly and exponents add, so fromParts performs the only rounding.
Decimal operator*(const Decimal& a, const Decimal& b)
{
    return Decimal::fromParts(a.m_coefficient * b.m_coefficient, a.m_exponent + b.m_exponent);
}

Decimal operator/(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        throwError(DecimalError::Kind::DivisionByZero);
    if (a.isZero())
        return Decimal();
    // Gives the quotient Precision + 2 more digits than its whole part. For example, 1/3 scales 1
    // to 10^(Precision+2) before the integer division.
    std::int64_t shift = std::max<std::int64_t>(0, Decimal::Precision + 2 + digitCount(b.m_coefficient) -
                                                       digitCount(a.m_coefficient));
    mpz_class q, r;
    const mpz_class numerator = a.m_coefficient * pow10(shift);
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), numerator.get_mpz_t(), b.m_coefficient.get_mpz_t());
    if (sgn(r) != 0) {
        // A sticky digit keeps an inexact quotient from looking like an exact tie.
        q = q * 10 + sgn(q);
        ++shift;
    }
    return Decimal::fromParts(q, a.m_exponent - b.m_exponent - shift);
}

Decimal Decimal::remainder(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        throwError(DecimalError::Kind::DivisionByZero);
    // When the dividend's magnitude is smaller, it already is the remainder and keeps its sign.
    if (a.abs() < b.abs())
        return a;
    // Refused because the integer quotient would need Precision or more digits.
    if (a.adjustedExponent() - b.adjustedExponent() >= Precision)
        throwError(DecimalError::Kind::DivisionImpossible);
    const std::int64_t e = std::min(a.m_exponent, b.m_exponent);
    const mpz_class x = a.m_coefficient * pow10(a.m_exponent - e);
    const mpz_class y = b.m_coefficient * pow10(b.m_exponent - e);
    mpz_class r;
    // mpz_tdiv_r truncates, so the remainder takes the dividend's sign: -7 rem 3 gives -1.
    mpz_tdiv_r(r.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
    return fromParts(r, e);
}

namespace {

bool isEvenInteger(const Decimal& n)
{
    // Only meaningful for integers: a positive exponent means a factor of ten, which makes the
    // value even.
    return n.exponent() > 0 || mpz_even_p(n.coefficient().get_mpz_t());
}

double log10Magnitude(const Decimal& x)
{
    long binaryExponent = 0;
    // mpz_get_d_2exp splits the coefficient into a mantissa and a power of two, so coefficients
    // beyond double range do not overflow.
    const double mantissa = mpz_get_d_2exp(&binaryExponent, x.coefficient().get_mpz_t());
    return std::log10(std::abs(mantissa)) + binaryExponent * std::log10(2.0) + x.exponent();
}

// base^n for a whole n >= 1, to more digits than a Decimal keeps (exact while
// it fits them). A rounding error grows with every squaring after it, up to n
// times over, so the working digits hold n's digit count on top of the guard
// digits: the digits a Decimal keeps then come out right.
struct WidePower {
    mpz_class coefficient;
    std::int64_t exponent = 0;
};

std::int64_t workingDigits(std::int64_t n)
{
    // Example: n = 1000 gives Precision + 10 + 4 working digits.
    return Decimal::Precision + kPowerGuardDigits + std::int64_t(std::to_string(n).size());
}

WidePower integerPower(const Decimal& base, std::int64_t n)
{
    const std::int64_t digits = workingDigits(n);
    mpz_class rc = 1, bc = base.coefficient();
    std::int64_t re = 0, be = base.exponent();
    // Square-and-multiply: each set bit of n multiplies the result by the current square, and both
    // are rounded to the working digits after every step. For example, n = 5 (binary 101)
    // multiplies base^1 by base^4.
    while (n > 0) {
        if (n & 1) {
            rc *= bc;
            re += be;
            roundToDigits(rc, re, digits);
        }
        n >>= 1;
        if (n > 0) {
            bc *= bc;
            be *= 2;
            roundToDigits(bc, be, digits);
        }
    }
    return {rc, re};
}

// 1 / base^n, divided before the power is cut to the kept digits.
Decimal reciprocalPower(const Decimal& base, std::int64_t n)
{
    const WidePower p = integerPower(base, n);
    // Scaling 1 by the working digits plus the power's own digit count leaves a quotient of about
    // the working digits, which fromParts then rounds.
    const std::int64_t shift = workingDigits(n) + digitCount(p.coefficient);
    mpz_class q;
    mpz_tdiv_q(q.get_mpz_t(), pow10(shift).get_mpz_t(), p.coefficient.get_mpz_t());
    return Decimal::fromParts(q, -p.exponent - shift);
}

Decimal trivialPower(const Decimal& base, const Decimal& whole, bool hasFraction, bool negative)
{
    if (base.isZero()) {
        if (negative)
            throwError(DecimalError::Kind::DivisionByZero);
        return Decimal();
    }
    // Base 1 gives 1. Base -1 needs an integer exponent, whose parity picks the sign.
    if (base.signum() > 0)
        return Decimal(1);
    if (hasFraction)
        throwError(DecimalError::Kind::PowerInvalid);
    return Decimal(isEvenInteger(whole) ? 1 : -1);
}

// The value times 10^n, exactly.
Decimal scaledByPowerOfTen(const Decimal& value, std::int64_t n)
{
    return Decimal::fromParts(value.coefficient(), value.exponent() + n);
}

// base^fraction for a base above 0 and 0 < fraction < 1, in double. A base
// beyond double range is split as m x 10^k (1 <= m < 10), since
// base^f = m^f x 10^(k f), and the whole part of k f is exact.
Decimal fractionalPower(const Decimal& base, const Decimal& fraction)
{
    const std::int64_t k = base.adjustedExponent();
    // Within these bounds the base fits in a double, so std::pow is applied directly.
    if (k > -300 && k < 300)
        return Decimal::fromDouble(std::pow(base.toDouble(), fraction.toDouble()));
    const Decimal mantissa = scaledByPowerOfTen(base, -k);
    // Example: base 2E+500 with fraction 0.5 gives k = 500, mantissa 2, scale 250 and whole 250,
    // so the result is about 1.414E+250.
    const Decimal scale = Decimal(long(k)) * fraction;
    const Decimal whole = scale.floor();
    const double p =
        std::pow(mantissa.toDouble(), fraction.toDouble()) * std::pow(10.0, (scale - whole).toDouble());
    return scaledByPowerOfTen(Decimal::fromDouble(p), whole.truncToInt64());
}

// Natural logarithm of |base| in double; a base near 1 keeps its digits
// through log1p of the exact base - 1.
double naturalLogMagnitude(const Decimal& base)
{
    const Decimal offset = base.abs() - Decimal(1);
    // Offsets below 0.5 in magnitude go through log1p.
    if (offset.abs() < Decimal::fromParts(5, -1))
        return std::log1p(offset.toDouble());
    return log10Magnitude(base) * std::log(10.0);
}

// base^exponent for a whole part too large to multiply out (the exponent has
// no fraction when the base is negative): e^(exponent ln|base|), the product
// taken exactly, so that only a result beyond the decimal range is refused.
Decimal powerThroughLogarithm(const Decimal& base, const Decimal& exponent, const Decimal& whole)
{
    // The exponent multiplies the logarithm as a Decimal, so a huge exponent keeps its digits
    // until the product becomes a double.
    const double lnResult = (exponent * Decimal::fromDouble(naturalLogMagnitude(base))).toDouble();
    const double log10Result = lnResult / std::log(10.0);
    if (!std::isfinite(log10Result) || std::abs(log10Result) > 2.0 * Decimal::MaxExponent)
        throwError(DecimalError::Kind::PowerTooExpensive);
    Decimal result;
    // Below 700, std::exp stays inside double range. Beyond it, the result is built as a mantissa
    // in [1, 10) times an exact power of ten.
    if (std::abs(lnResult) < 700) {
        result = Decimal::fromDouble(std::exp(lnResult));
    } else {
        const double scale = std::floor(log10Result);
        result = scaledByPowerOfTen(Decimal::fromDouble(std::pow(10.0, log10Result - scale)),
                                    static_cast<std::int64_t>(scale));
    }
    // The sign comes from the base and the parity of the whole part; a negative base reaches this
    // point only without a fraction.
    return base.signum() < 0 && !isEvenInteger(whole) ? -result : result;
}

} // namespace

Decimal Decimal::power(const Decimal& base, const Decimal& exponent)
{
    if (exponent.isZero())
        return Decimal(1);
    const bool negative = exponent.signum() < 0;
    const Decimal magnitude = exponent.abs();
    const Decimal whole = magnitude.truncated();
    const Decimal fraction = magnitude - whole;
    const bool hasFraction = !fraction.isZero();
    // Zero and ±1 bases need no arithmetic, and a zero exponent has already returned 1, including
    // 0^0.
    if (base.isZero() || base.abs() == Decimal(1))
        return trivialPower(base, whole, hasFraction, negative);
    if (base.signum() < 0 && hasFraction)
        throwError(DecimalError::Kind::PowerInvalid);
    try {
        // Above kMaxIntegerPower the whole part is not multiplied out, which also keeps the
        // truncToInt64 below within range.
        if (whole > Decimal(kMaxIntegerPower))
            return powerThroughLogarithm(base, exponent, whole);
        const std::int64_t n = whole.truncToInt64();
        // Estimates the result's decimal exponent as log10|base| × n and refuses it before any
        // squaring when it lies past MaxExponent + 1.
        if (std::abs(log10Magnitude(base) * static_cast<double>(n)) > MaxExponent + 1.0)
            throwError(DecimalError::Kind::PowerTooExpensive);
        // A negative integer exponent divides 1 by the wide power before that power is rounded.
        if (negative && !hasFraction)
            return reciprocalPower(base, n);
        Decimal result(1);
        if (n > 0) {
            const WidePower p = integerPower(base, n);
            result = Decimal::fromParts(p.coefficient, p.exponent);
        }
        // Uses x^(w+f) = x^w · x^f, with f strictly between 0 and 1.
        if (hasFraction)
            result = result * fractionalPower(base, fraction);
        if (!negative)
            return result;
        if (result.isZero())
            throwError(DecimalError::Kind::DivisionByZero);
        return Decimal(1) / result;
    } catch (const DecimalError& error) {
        // Any OutOfRange inside the attempt is reported as PowerTooExpensive; other errors pass
        // through unchanged.
        if (error.kind() == DecimalError::Kind::OutOfRange)
            throwError(DecimalError::Kind::PowerTooExpensive);
        throw;
    }
}

bool operator==(const Decimal& a, const Decimal& b)
{
    // Comparing members directly works because the stored values have their trailing zeros
    // stripped: 1.0 and 1 both hold coefficient 1 and exponent 0.
    return a.m_exponent == b.m_exponent && a.m_coefficient == b.m_coefficient;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    const int sa = a.signum(), sb = b.signum();
    // Different signs, or two zeros, are ordered by sign alone.
    if (sa != sb || sa == 0)
        return sa <=> sb;
    // With equal signs, a larger adjusted exponent means a larger magnitude. Equal adjusted
    // exponents are aligned and compared by absolute value, and the result is flipped for negative
    // values.
    std::strong_ordering magnitude = a.adjustedExponent() <=> b.adjustedExponent();
    if (magnitude == 0) {
        const std::int64_t e = std::min(a.m_exponent, b.m_exponent);
        const mpz_class x = a.m_coefficient * pow10(a.m_exponent - e);
        const mpz_class y = b.m_coefficient * pow10(b.m_exponent - e);
        magnitude = mpz_cmpabs(x.get_mpz_t(), y.get_mpz_t()) <=> 0;
    }
    return sa > 0 ? magnitude : 0 <=> magnitude;
}
