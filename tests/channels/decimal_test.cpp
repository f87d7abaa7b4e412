/*
 * Tests Decimal parsing and canonical printing, arithmetic that keeps at most 100 significant
 * digits, powers, floor, ceiling, truncation, rounding to a number of decimals, and conversion to
 * and from double and int64. Decimal reports failures by throwing DecimalError. The outcome helper
 * turns either a result or an error message into one string, so the parameterised cases list
 * numbers and errors side by side.
 */
#include "channels/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Dereferences the parse result directly, so callers pass only text that parses.
Decimal dec(const QString& text)
{
    return *Decimal::fromText(text);
}

QString repeat(const char* part, int times)
{
    return QString::fromLatin1(part).repeated(times);
}

// The outcome as the user would read it: the number's text or the error message.
QString outcome(const std::function<Decimal()>& compute)
{
    // Any DecimalError becomes its message, so an expected failure is matched as text just like a
    // number.
    try {
        return compute().toString();
    } catch (const DecimalError& error) {
        return QString::fromLatin1(error.what());
    }
}

struct TextCase {
    QString input;
    QString expected;
};

class DecimalTextTest : public ::testing::TestWithParam<TextCase> {};

// Small exponents print in plain digits and large ones switch to E notation: 1e2 prints as 100 but
// 1e200 prints as 1E+200. Exponents beyond 999999999 in either direction are out of range.
TEST_P(DecimalTextTest, ReadsAndWritesCanonically)
{
    EXPECT_EQ(outcome([] { return dec(GetParam().input); }), GetParam().expected)
        << GetParam().input.toStdString();
}

// Signs, leading and trailing zeros and the sign of zero are all dropped, and a zero with a huge
// exponent is still just 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalTextTest,
    ::testing::Values(TextCase{"0", "0"}, TextCase{"-0", "0"}, TextCase{"+7", "7"}, TextCase{"1.50", "1.5"},
                      TextCase{"100", "100"}, TextCase{"1e2", "100"}, TextCase{"1E-5", "0.00001"},
                      TextCase{".5", "0.5"}, TextCase{"5.", "5"}, TextCase{"-0.0012300", "-0.00123"},
                      TextCase{"000123", "123"}, TextCase{"1e200", "1E+200"},
                      TextCase{"-1.5e-50", "-1.5E-50"}, TextCase{"1e999999999", "1E+999999999"},
                      TextCase{"1e1000000000", "Number out of range"},
                      TextCase{"1e-1000000000", "Number out of range"}, TextCase{"0e99999999999999", "0"},
                      // 101 digits: the last one rounds half away from zero.
                      TextCase{"1." + repeat("0", 99) + "5", "1." + repeat("0", 98) + "1"},
                      TextCase{"-1." + repeat("0", 99) + "5", "-1." + repeat("0", 98) + "1"},
                      TextCase{"1." + repeat("0", 99) + "4", "1"}));

// Surrounding spaces, a hex prefix, a comma, inf, nan and incomplete exponents all fail to parse.
TEST(DecimalText, RefusesWhatIsNotANumber)
{
    for (const char* text :
         {"", ".", "-", "1e", "1e+", "1.2.3", "abc", "1 ", " 1", "0x10", "1,5", "inf", "nan"})
        EXPECT_FALSE(Decimal::fromText(QString::fromLatin1(text))) << text;
}

// Hex digits are accepted in either case, while empty or non-hex text gives no value.
TEST(DecimalText, ReadsHexDigits)
{
    EXPECT_EQ(Decimal::fromHexDigits(u"ff")->toString(), "255");
    EXPECT_EQ(Decimal::fromHexDigits(u"1A")->toString(), "26");
    EXPECT_FALSE(Decimal::fromHexDigits(u""));
    EXPECT_FALSE(Decimal::fromHexDigits(u"fg"));
}

struct OperationCase {
    const char* a;
    char op;
    const char* b;
    QString expected;
};

// Every op other than + - * / % is treated as power, which the cases write as '^'.
Decimal apply(const OperationCase& c)
{
    const Decimal a = dec(QString::fromLatin1(c.a));
    const Decimal b = dec(QString::fromLatin1(c.b));
    switch (c.op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    case '/':
        return a / b;
    case '%':
        return Decimal::remainder(a, b);
    default:
        return Decimal::power(a, b);
    }
}

class DecimalOperationTest : public ::testing::TestWithParam<OperationCase> {};

TEST_P(DecimalOperationTest, GivesTheExactOrCorrectlyRoundedResult)
{
    const OperationCase& c = GetParam();
    EXPECT_EQ(outcome([&] { return apply(c); }), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
}

// Ninety-nine nines, so that one more 9 in front makes 10^100 - 1.
const QString kNines99 = repeat("9", 99);

// Results keep at most 100 significant digits, with ties rounded away from zero, so an operand far
// below that precision affects only the rounding. The remainder takes the dividend's sign and
// fails when the integer quotient needs more digits than that. Non-integer powers of negatives are
// invalid, and powers whose result or work would be too large are refused.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, DecimalOperationTest,
    ::testing::Values(
        OperationCase{"0.1", '+', "0.2", "0.3"}, OperationCase{"1", '-', "0.9", "0.1"},
        OperationCase{"0.1", '*', "0.1", "0.01"}, OperationCase{"-1.5", '*', "2", "-3"},
        OperationCase{"1", '/', "100", "0.01"}, OperationCase{"1", '/', "8", "0.125"},
        OperationCase{"-1", '/', "8", "-0.125"}, OperationCase{"1", '/', "3", "0." + repeat("3", 100)},
        OperationCase{"2", '/', "3", "0." + repeat("6", 99) + "7"},
        OperationCase{"-2", '/', "3", "-0." + repeat("6", 99) + "7"},
        OperationCase{"1", '/', "0", "Cannot divide by 0."},
        OperationCase{"0", '/', "0", "Cannot divide by 0."}, OperationCase{"0", '/', "5", "0"},
        // A far smaller operand decides only the rounding.
        OperationCase{"1e50", '+', "1e-60", "1" + repeat("0", 50)},
        OperationCase{"1e50", '-', "1e-60", "1" + repeat("0", 50)},
        OperationCase{"1e99", '+', "0.5", "1" + repeat("0", 98) + "1"},
        OperationCase{"1e99", '+', "0.49", "1" + repeat("0", 99)},
        OperationCase{"-1e99", '-', "0.5", "-1" + repeat("0", 98) + "1"},
        OperationCase{"1e999999999", '*', "10", "Number out of range"},
        OperationCase{"1e-999999999", '/', "10", "Number out of range"}, OperationCase{"10", '%', "3", "1"},
        OperationCase{"-10", '%', "3", "-1"}, OperationCase{"10", '%', "-3", "1"},
        OperationCase{"5.5", '%', "2", "1.5"}, OperationCase{"0.3", '%', "0.1", "0"},
        OperationCase{"1", '%', "0", "Cannot divide by 0."}, OperationCase{"2", '%', "5", "2"},
        OperationCase{"1e200", '%', "3", "Division impossible"}, OperationCase{"2", '^', "10", "1024"},
        OperationCase{"2", '^', "-2", "0.25"}, OperationCase{"-2", '^', "3", "-8"},
        OperationCase{"0", '^', "0", "1"}, OperationCase{"7", '^', "0", "1"},
        OperationCase{"4", '^', "0.5", "2"}, OperationCase{"2", '^', "0.5", "1.4142135623730951"},
        OperationCase{"2", '^', "1.5", "2.8284271247461902"}, OperationCase{"0", '^', "2.5", "0"},
        OperationCase{"0", '^', "-1", "Cannot divide by 0."},
        OperationCase{"-8", '^', "0.5", "Exponentiation invalid"},
        OperationCase{"-1", '^', "0.5", "Exponentiation invalid"}, OperationCase{"1", '^', "1e30", "1"},
        OperationCase{"-1", '^', "1e30", "1"}, OperationCase{"-1", '^', "123456789012345678901", "-1"},
        OperationCase{"10", '^', "999999999", "1E+999999999"},
        OperationCase{"10", '^', "-999999999", "1E-999999999"},
        OperationCase{"10", '^', "1000000000", "Exponentiation too expensive"},
        OperationCase{"2", '^', "99999999999999999999", "Exponentiation too expensive"},
        OperationCase{"0.5", '^', "9999999999", "Exponentiation too expensive"},
        OperationCase{"1e300", '^', "4000000", "Exponentiation too expensive"},
        OperationCase{"1e400", '^', "0.5", "1E+200"}, OperationCase{"1e400", '^', "-0.5", "1E-200"},
        OperationCase{"-1e400", '^', "0.5", "Exponentiation invalid"},
        OperationCase{"10", '^', "999999999.5", "3.1622776601683795E+999999999"},
        OperationCase{"1e999999999", '^', "1.5", "Exponentiation too expensive"}));

// (10^100 - 1) / 20 = 4999...9.95 exactly: a tie in the 101st digit, which rounds up.
TEST(DecimalArithmetic, DivisionRoundsAnExactTieUp)
{
    const Decimal allNines = dec("9" + kNines99);
    // The rounded value 5 × 10^98 prints as 5 followed by 98 zeros.
    EXPECT_EQ((allNines / Decimal(20)).toString(), "5" + repeat("0", 98));
}

// 3^200 fits within 100 digits and must equal GMP's exact value. 2^400 has 121 digits, so the
// first 99 agree, the 100th may change through rounding, and the last 21 become zeros.
TEST(DecimalArithmetic, IntegerPowersAreExactWhileTheyFit)
{
    mpz_class expected;
    mpz_ui_pow_ui(expected.get_mpz_t(), 3, 200); // 96 digits
    EXPECT_EQ(Decimal::power(Decimal(3), Decimal(200)).toString().toStdString(), expected.get_str());
    mpz_ui_pow_ui(expected.get_mpz_t(), 2, 400); // 121 digits: rounded to 100
    const QString rounded = Decimal::power(Decimal(2), Decimal(400)).toString();
    EXPECT_EQ(rounded.size(), 121);
    EXPECT_EQ(rounded.left(99).toStdString(), expected.get_str().substr(0, 99));
    EXPECT_EQ(rounded.mid(100), repeat("0", 21));
}

// Comparison goes by numeric value, not by digits or exponent, across signs and magnitudes.
TEST(DecimalArithmetic, ComparesByValue)
{
    EXPECT_EQ(dec("0.1") + dec("0.2"), dec("0.3"));
    EXPECT_EQ(dec("100"), dec("1e2"));
    EXPECT_LT(dec("1e-10"), dec("1e-9"));
    EXPECT_LT(dec("-2"), dec("-1"));
    EXPECT_LT(dec("-1"), dec("0"));
    EXPECT_GT(dec("1"), dec("-1e100"));
    EXPECT_LT(dec("1.05"), dec("1.5"));
    EXPECT_GT(dec("-1.05"), dec("-1.5"));
    EXPECT_LT(dec("99"), dec("100"));
}

struct RoundingCase {
    const char* input;
    QString floor;
    QString ceiling;
    QString truncated;
};

class DecimalRoundingTest : public ::testing::TestWithParam<RoundingCase> {};

// floor rounds toward minus infinity, ceiling toward plus infinity and truncation toward zero.
// -0.1 therefore both truncates and ceils to 0, which prints without a sign.
TEST_P(DecimalRoundingTest, FloorCeilingTruncation)
{
    const Decimal x = dec(QString::fromLatin1(GetParam().input));
    EXPECT_EQ(x.floor().toString(), GetParam().floor);
    EXPECT_EQ(x.ceiling().toString(), GetParam().ceiling);
    EXPECT_EQ(x.truncated().toString(), GetParam().truncated);
}

INSTANTIATE_TEST_SUITE_P(
    Whole, DecimalRoundingTest,
    ::testing::Values(RoundingCase{"2.5", "2", "3", "2"}, RoundingCase{"-2.5", "-3", "-2", "-2"},
                      RoundingCase{"0.1", "0", "1", "0"}, RoundingCase{"-0.1", "-1", "0", "0"},
                      RoundingCase{"1e-50", "0", "1", "0"}, RoundingCase{"7", "7", "7", "7"},
                      RoundingCase{"1e50", "1" + repeat("0", 50), "1" + repeat("0", 50),
                                   "1" + repeat("0", 50)}));

// A negative decimal count rounds to tens, hundreds and so on, so 1234.5 with -2 gives 1200. Huge
// positive counts leave the value as it is, and huge negative counts, down to the int64 minimum,
// give 0.
TEST(DecimalRounding, RoundsToDecimalsHalfAwayFromZero)
{
    const auto rounded = [](const char* x, std::int64_t decimals) {
        return dec(QString::fromLatin1(x)).rounded(decimals).toString();
    };
    EXPECT_EQ(rounded("2.5", 0), "3");
    EXPECT_EQ(rounded("-2.5", 0), "-3");
    EXPECT_EQ(rounded("2.45", 1), "2.5");
    EXPECT_EQ(rounded("2.44", 1), "2.4");
    EXPECT_EQ(rounded("1234.5", -2), "1200");
    EXPECT_EQ(rounded("99.5", 0), "100");
    EXPECT_EQ(rounded("0.005", 2), "0.01");
    EXPECT_EQ(rounded("0.004", 2), "0");
    EXPECT_EQ(rounded("1.5", 1000000000000), "1.5");
    EXPECT_EQ(rounded("123", -1000000000000), "0");
    EXPECT_EQ(rounded("123", std::numeric_limits<std::int64_t>::min()), "0");
}

// Magnitudes beyond double's range become infinities or zero. fromDouble prints 0.1 as 0.1, not as
// its full binary expansion, and -0.0 as 0.
TEST(DecimalConversion, ToAndFromDouble)
{
    EXPECT_EQ(dec("0.1").toDouble(), 0.1);
    EXPECT_EQ(dec("-2.5e10").toDouble(), -2.5e10);
    EXPECT_EQ(dec("1e400").toDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(dec("-1e400").toDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(dec("1e-400").toDouble(), 0.0);
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
    EXPECT_EQ(Decimal::fromDouble(1e16).toString(), "10000000000000000");
    EXPECT_EQ(Decimal::fromDouble(-0.0).toString(), "0");
    EXPECT_EQ(Decimal::fromDouble(0.49999999999999994).toString(), "0.49999999999999994");
}

// Drops the fraction and clamps to the int64 range, so any value past either end gives that end's
// limit.
TEST(DecimalConversion, TruncatesToInt64WithSaturation)
{
    EXPECT_EQ(dec("42.9").truncToInt64(), 42);
    EXPECT_EQ(dec("-42.9").truncToInt64(), -42);
    EXPECT_EQ(dec("0.9").truncToInt64(), 0);
    EXPECT_EQ(dec("1e5").truncToInt64(), 100000);
    EXPECT_EQ(dec("9223372036854775807.5").truncToInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(dec("-9223372036854775808").truncToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(dec("9223372036854775808").truncToInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(dec("1e18").truncToInt64(), 1'000'000'000'000'000'000);
    EXPECT_EQ(dec("1e30").truncToInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(dec("-1e30").truncToInt64(), std::numeric_limits<std::int64_t>::min());
}

} // namespace
