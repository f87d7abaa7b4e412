#pragma once

#include <QString>
#include <QStringView>

#include <gmpxx.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// Why an arithmetic operation on decimals failed; the message is the text the user sees.
class DecimalError : public std::runtime_error {
public:
    enum class Kind { DivisionByZero, OutOfRange, PowerTooExpensive, PowerInvalid, DivisionImpossible };
    DecimalError(Kind kind, const char* message) : std::runtime_error(message), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// An exact decimal number: coefficient x 10^exponent, kept to `Precision` significant digits
// (rounded half away from zero only beyond them) and always without trailing zeros, so that equal
// values have equal fields. Operations that cannot give a number throw DecimalError.
class Decimal {
public:
    static constexpr int Precision = 100;
    // Bound of the decimal exponent of the leading digit, far beyond any double.
    static constexpr std::int64_t MaxExponent = 999'999'999;

    Decimal() = default;
    Decimal(long value);
    static Decimal fromParts(mpz_class coefficient, std::int64_t exponent);

    // A decimal number text: optional sign, digits with an optional point (or a point and
    // digits), optional exponent. Nothing for any other text; throws when out of range.
    static std::optional<Decimal> fromText(QStringView text);
    static std::optional<Decimal> fromHexDigits(QStringView digits);
    // The shortest text that reads back as the same double; requires a finite value.
    static Decimal fromDouble(double value);

    double toDouble() const;
    QString toString() const;

    int signum() const { return sgn(m_coefficient); }
    bool isZero() const { return signum() == 0; }
    bool isInteger() const { return m_exponent >= 0; }
    std::int64_t exponent() const { return m_exponent; }
    const mpz_class& coefficient() const { return m_coefficient; }
    // Exponent of the leading digit: 1234 gives 3, 0.05 gives -2.
    std::int64_t adjustedExponent() const;
    // The integer part, saturated to the range of int64.
    std::int64_t truncToInt64() const;

    Decimal operator-() const;
    Decimal abs() const;
    Decimal floor() const;
    Decimal ceiling() const;
    Decimal truncated() const;
    // To `decimals` digits after the point (negative rounds left of it), half away from zero.
    Decimal rounded(std::int64_t decimals) const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // Sign of the dividend, like truncating division.
    static Decimal remainder(const Decimal& a, const Decimal& b);
    // Integer part of the exponent exactly, its fraction through double.
    static Decimal power(const Decimal& base, const Decimal& exponent);

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    mpz_class m_coefficient;
    std::int64_t m_exponent = 0;
};
