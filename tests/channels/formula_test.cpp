/*
 * Table-driven checks of evaluateFormula and the Formula class. Each Case pairs a formula text
 * with the exact text its result must render to, whether a number, "null" or an error message, and
 * the one parameterized test evaluates it with val taken from the case. The suites group cases by
 * topic: channel-editor examples, exact decimals, precedence, literals, functions, constants, null
 * handling, malformed text, non-real results, powers and resource guards. Plain tests then cover
 * RANDOM's range and processor-time limits on hostile texts. They also cover Formula's named
 * variables, which may hold numbers, null or further formulas and are checked for cycles, depth
 * and repeated work.
 */
#include "channels/formula.h"
#include "support/processortime.h"

#include <gtest/gtest.h>

// Google Test shows a QString through this PrintTo in failure output. Cutting it at 200 characters
// keeps the generated inputs, which run up to 200000 characters, from flooding the log.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.left(200).toStdString() << '"';
}

namespace {

// Builds the long generated inputs. The part is read as Latin-1, so only ASCII parts go through
// it.
QString repeat(const char* part, int times)
{
    return QString::fromLatin1(part).repeated(times);
}

// val is 1 unless a case says otherwise; nullptr gives val no value.
struct Case {
    // Text handed to evaluateFormula as written, with its spaces and letter case.
    QString formula;
    // Must equal FormulaResult::text() exactly: the rendered decimal, "null", or the full error
    // message.
    QString expected;
    const char* val = "1";
};

// Prints a case in Google Test output as at most 60 characters of its formula.
std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << c.formula.left(60).toStdString();
}

QString evaluate(const Case& c)
{
    // A null val becomes std::nullopt, so val is a known name that holds no value. The NoValue
    // cases therefore expect "null" from it rather than an unknown-name error.
    const std::optional<Decimal> val = c.val ? Decimal::fromText(QString::fromLatin1(c.val)) : std::nullopt;
    // text() renders either the value or the error, so one string comparison checks successes and
    // failures alike.
    return evaluateFormula(c.formula, val).text();
}

class FormulaTest : public ::testing::TestWithParam<Case> {};

TEST_P(FormulaTest, Evaluates)
{
    // The failing formula is streamed cut to 200 characters, since the printed parameter shows
    // only 60.
    EXPECT_EQ(evaluate(GetParam()), GetParam().expected) << GetParam().formula.left(200).toStdString();
}

// With val at 1: "-val^2" gives 1, so unary minus applies before ^, as (-1)^2. ASIN(val) gives 90,
// so trig works in degrees. "val>100&&val<200" is 0 because 1 lies outside that range.
INSTANTIATE_TEST_SUITE_P(ChannelEditorExamples, FormulaTest,
                         ::testing::Values(Case{"val*10", "10"}, Case{"val/100", "0.01"},
                                           Case{"(val+1)*2", "4"}, Case{"2(val+1)", "4"}, Case{"-val^2", "1"},
                                           Case{"val/(val-1)", "Cannot divide by 0."},
                                           Case{"ASIN(val)", "90"}, Case{"ATAN(val)", "45"},
                                           Case{"IF(val,5,6)", "5"}, Case{"val>100&&val<200", "0"},
                                           Case{"FACT(51)", "Operand must be <= 50"}));

// Arithmetic is decimal, not binary floating point: 0.1+0.2 equals 0.3 exactly and val-0.9-0.1 is
// exactly 0. 1/3*3 gives "0." and 100 nines, so a quotient keeps 100 digits and is not rounded
// back to 1. Trailing zeros are dropped, as "1.1" from val*1.10 shows. The last two cases set val
// to 2.5 and 0.1.
INSTANTIATE_TEST_SUITE_P(
    ExactDecimals, FormulaTest,
    ::testing::Values(Case{"val/(val-0.9-0.1)", "Cannot divide by 0."}, Case{"0.1+0.2==0.3", "1"},
                      Case{"0.1+0.2", "0.3"}, Case{"1/3*3", "0." + repeat("9", 100)},
                      Case{"FACT(50)", "30414093201713378043612608166064768844377641568960512000000000000"},
                      Case{"val*1.10", "1.1"}, Case{"val/8", "0.125"}, Case{"2.5*4", "10"},
                      Case{"val*3", "7.5", "2.5"}, Case{"val-0.3", "-0.2", "0.1"}));

// The expected values fix the grammar. ^ is right-associative (2^3^2 = 2^9 = 512) and binds after
// unary minus (-2^2 = 4). Postfix ! binds before both (2^3! = 2^6 = 64, -3! = -(3!) = -6), and %
// ranks with * and /. Comparisons group from the right: 3>2>1 is 3>(1) = 1, and 1<2<3 is 1<(1) =
// 0. && binds tighter than ||. Implicit multiplication by a bracket ranks with * and /, so
// 6/2(1+2) is 3*3 = 9, and 2^2(3) is 4*3 = 12.
INSTANTIATE_TEST_SUITE_P(
    PrecedenceAndGrouping, FormulaTest,
    ::testing::Values(Case{"1+2*3", "7"}, Case{"(1+2)*3", "9"}, Case{"10-4-3", "3"}, Case{"100/10/5", "2"},
                      Case{"7%4", "3"}, Case{"2*3%4", "2"}, Case{"2^3^2", "512"}, Case{"2^-1", "0.5"},
                      Case{"-2^2", "4"}, Case{"2*-3", "-6"}, Case{"--1", "1"}, Case{"-+-1", "1"},
                      Case{"1--1", "2"}, Case{"1-+1", "0"}, Case{"1+2>2", "1"}, Case{"3>2>1", "1"},
                      Case{"1<2<3", "0"}, Case{"2==2==1", "0"}, Case{"1=1", "1"}, Case{"1<>2", "1"},
                      Case{"5!=5", "0"}, Case{"2>=2", "1"}, Case{"2<=1", "0"}, Case{"1||0&&0", "1"},
                      Case{"0&&1||1", "1"}, Case{"1+1==2&&2>1", "1"}, Case{"0||0", "0"}, Case{"2&&3", "1"},
                      Case{"3!", "6"}, Case{"-3!", "-6"}, Case{"2^3!", "64"}, Case{"(1+2)!", "6"},
                      Case{"3!+1", "7"}, Case{"3!-1", "5"}, Case{"3!!", "720"},
                      Case{"5!!", "Operand must be <= 50"}, Case{"(2)(3)", "6"}, Case{"2 (3)", "6"},
                      Case{"val (2)", "2"}, Case{"2^2(3)", "12"}, Case{"6/2(1+2)", "9"},
                      Case{"SIN(90)(2)", "2"}, Case{" 1 +\t2 ", "3"}, Case{"((((val))))", "1"}));

// Hex literals accept either case of x and of the digits. A mantissa may start or end with a dot,
// exponents may carry a sign, and leading zeros are dropped. 1e400/1e399 shows the range reaches
// past double.
INSTANTIATE_TEST_SUITE_P(Numbers, FormulaTest,
                         ::testing::Values(Case{"0x1F+1", "32"}, Case{"0XfF", "255"}, Case{".5+.5", "1"},
                                           Case{"5.", "5"}, Case{"1e3", "1000"}, Case{"1E-3", "0.001"},
                                           Case{"1e+3", "1000"}, Case{"2.5e-1", "0.25"}, Case{"007", "7"},
                                           Case{"1e400/1e399", "10"}));

INSTANTIATE_TEST_SUITE_P(
    Functions, FormulaTest,
    ::testing::Values(
        Case{"NOT(0)", "1"}, Case{"NOT(2)", "0"}, Case{"NOT(val)", "0"}, Case{"IF(val-1,5,6)", "6"},
        Case{"IF(val,5,1/0)", "5"}, Case{"IF(0,1/0,6)", "6"}, Case{"IF(val>0,IF(val>5,2,1),0)", "1"},
        Case{"STREQ(\"a\",\"a\")", "1"}, Case{"STREQ(\"a\",\"b\")", "0"}, Case{"STREQ(val,\"1\")", "1"},
        Case{"STREQ(1.50,\"1.5\")", "1"}, Case{"STREQ(\"\",\"\")", "1"}, Case{"MIN(3,1,2)", "1"},
        Case{"MAX(3,1,2)", "3"}, Case{"MIN(5)", "5"}, Case{"MAX(-1,-2)", "-1"}, Case{"ABS(-2.5)", "2.5"},
        Case{"ABS(3)", "3"}, Case{"ROUND(2.345,2)", "2.35"}, Case{"ROUND(-2.5,0)", "-3"},
        Case{"ROUND(1234.5,-2)", "1200"}, Case{"ROUND(2.5,0.9)", "3"}, Case{"ROUND(1,1e30)", "1"},
        Case{"FLOOR(-2.5)", "-3"}, Case{"FLOOR(2.5)", "2"}, Case{"CEILING(-2.5)", "-2"},
        Case{"CEILING(2.1)", "3"}, Case{"SQRT(16)", "4"}, Case{"SQRT(2)", "1.4142135623730951"},
        Case{"LOG(1)", "0"}, Case{"LOG(10)", "2.302585092994046"}, Case{"LOG10(1000)", "3"},
        Case{"LOG10(0.001)", "-3"}, Case{"FACT(0)", "1"}, Case{"FACT(5)", "120"}, Case{"FACT(5.9)", "120"},
        Case{"FACT(-0.5)", "1"}, Case{"FACT(-1)", "Operand must be >= 0"},
        Case{"FACT(1e20)", "Operand must be <= 50"}, Case{"SIN(30)", "0.49999999999999994"},
        Case{"SIN(90)", "1"}, Case{"COS(0)", "1"}, Case{"TAN(45)", "0.9999999999999999"},
        Case{"COT(45)", "1.0000000000000002"}, Case{"SEC(0)", "1"}, Case{"CSC(90)", "1"},
        Case{"SINR(0)", "0"}, Case{"COSR(0)", "1"}, Case{"TANR(0)", "0"},
        Case{"COTR(1)", "0.6420926159343306"}, Case{"SECR(0)", "1"}, Case{"CSCR(PI/2)", "1"},
        Case{"ACOS(1)", "0"}, Case{"ACOT(1)", "45"}, Case{"ACOT(-1)", "-45"},
        Case{"ASINR(1)", "1.5707963267948966"}, Case{"ACOSR(0)", "1.5707963267948966"},
        Case{"ATANR(1)", "0.7853981633974483"}, Case{"ACOTR(1)", "0.7853981633974483"},
        Case{"ATAN2(1,1)", "45"}, Case{"ATAN2(1,0)", "90"}, Case{"ATAN2(0,-1)", "180"},
        Case{"ATAN2R(0,-1)", "3.141592653589793"}, Case{"RAD(180)", "3.141592653589793"},
        Case{"DEG(PI)", "180"}, Case{"sin(90)", "1"}, Case{"Max(1,2)", "2"}, Case{"SIN(SIN(0))", "0"}));

// TRUE, FALSE and NULL match in three spellings (upper, lower, capitalised), and PI in one. So
// "TRue", "Pi" and "VAL" are unknown names. PI and e come with about 100 digits, not double
// values.
INSTANTIATE_TEST_SUITE_P(
    Constants, FormulaTest,
    ::testing::Values(Case{"PI", "3."
                                 "141592653589793238462643383279502884197169399375105820974944592307816406286"
                                 "208998628034825342117068"},
                      Case{"e", "2.71828182845904523536028747135266249775724709369995957496696762772407663"},
                      Case{"TRUE", "1"}, Case{"true", "1"}, Case{"True", "1"}, Case{"FALSE", "0"},
                      Case{"false", "0"}, Case{"False", "0"}, Case{"NULL", "null"}, Case{"null", "null"},
                      Case{"Null", "null"}, Case{"theAnswerToLifeTheUniverseAndEverything", "42"},
                      Case{"2*PI>6.28", "1"},
                      Case{"Pi", "Unknown operator or function: Pi at character position 1"},
                      Case{"TRue", "Unknown operator or function: TRue at character position 1"},
                      Case{"VAL", "Unknown operator or function: VAL at character position 1"}));

// No value equals anything, itself included, so NULL==NULL is 0 and NULL<>NULL is 1. Arithmetic,
// ordering, functions and IF conditions refuse it and name the operand. && and || stop once the
// first operand decides, so 0&&NULL and 1||NULL succeed while NULL&&1 fails. The last five cases
// leave val without a value, and IF can pass that through.
INSTANTIATE_TEST_SUITE_P(
    NoValue, FormulaTest,
    ::testing::Values(
        Case{"null==null", "0"}, Case{"NULL=1", "0"}, Case{"1==NULL", "0"}, Case{"1!=NULL", "1"},
        Case{"NULL<>NULL", "1"}, Case{"IF(val,NULL,1)", "null"}, Case{"IF(0,1,NULL)", "null"},
        Case{"NULL+1", "First operand may not be null."}, Case{"1+NULL", "Second operand may not be null."},
        Case{"NULL>1", "First operand may not be null."}, Case{"-NULL", "Operand may not be null."},
        Case{"NULL!", "Operand may not be null."}, Case{"ABS(NULL)", "Operand may not be null."},
        Case{"MAX(1,NULL)", "Operand may not be null."},
        Case{"STREQ(NULL,\"a\")", "Operand may not be null."},
        Case{"IF(NULL,1,2)", "Condition may not be null."}, Case{"NULL&&1", "First operand may not be null."},
        Case{"1&&NULL", "Second operand may not be null."}, Case{"0&&NULL", "0"}, Case{"1||NULL", "1"},
        Case{"val", "null", nullptr}, Case{"val*2", "First operand may not be null.", nullptr},
        Case{"val==1", "0", nullptr}, Case{"val!=1", "1", nullptr},
        Case{"IF(val==NULL,0,val)", "null", nullptr}));

// Positions count characters from 1 and point at the offending token: in "val*" the dangling * is
// character 4, and in "1 2" the stray 2 is character 3. A name before "(" is reported as an
// unknown function, otherwise as an unknown operator or function. This happens even inside an IF
// branch that is not taken, so names are checked before evaluation. An unterminated string is
// reported as far as it goes.
INSTANTIATE_TEST_SUITE_P(
    MalformedText, FormulaTest,
    ::testing::Values(Case{"", "Empty expression"}, Case{"   ", "Empty expression"},
                      Case{"()", "Empty expression"},
                      Case{"val*", "Missing parameter(s) for operator * at character position 4"},
                      Case{"val+-", "Missing parameter(s) for operator - at character position 5"},
                      Case{"(val*)", "Missing parameter(s) for operator * at character position 5"},
                      Case{"MAX(1+,2)", "Missing parameter(s) for operator + at character position 6"},
                      Case{"*val", "Unknown unary operator * at character position 1"},
                      Case{"1 =< 2", "Unknown unary operator < at character position 4"},
                      Case{"val&&||1", "Unknown unary operator || at character position 6"},
                      Case{"!val", "Invalid position for unary operator ! at character position 1"},
                      Case{"(val", "Mismatched parentheses"}, Case{"val)", "Mismatched parentheses"},
                      Case{"((val)", "Mismatched parentheses"}, Case{"MAX(1,", "Mismatched parentheses"},
                      Case{"SIN(", "Mismatched parentheses"}, Case{")", "Mismatched parentheses"},
                      Case{"val 2", "Missing operator at character position 5"},
                      Case{"1 2", "Missing operator at character position 3"},
                      Case{"2val", "Missing operator at character position 2"},
                      Case{"2 SIN(1)", "Missing operator at character position 3"},
                      Case{"3!(2)", "Missing operator at character position 3"},
                      Case{"\"a\"(2)", "Missing operator at character position 4"},
                      Case{"2e", "Missing operator at character position 2"},
                      Case{"1,2", "Unexpected comma at character position 2"},
                      Case{"MAX(1,)", "Unexpected comma at character position 6"},
                      Case{"MAX(,1)", "Unexpected comma at character position 5"},
                      Case{"(1,2)", "Too many numbers or variables"},
                      Case{"val # 2", "Unknown operator # at character position 5"},
                      Case{"1 & 2", "Unknown operator & at character position 3"},
                      Case{"1 | 2", "Unknown operator | at character position 3"},
                      Case{u"val\U0001F600"_qs, u"Unknown operator \U0001F600 at character position 4"_qs},
                      Case{u"1+\xD800"_qs, u"Unknown operator \xD800 at character position 3"_qs},
                      Case{"foo(1)", "Unknown function foo at character position 1"},
                      Case{"val(2)", "Unknown function val at character position 1"},
                      Case{"foo+1", "Unknown operator or function: foo at character position 1"},
                      Case{"IF(0, foo, 1)", "Unknown operator or function: foo at character position 7"},
                      Case{"SIN(1,2)", "Function SIN expected 1 parameters, got 2"},
                      Case{"sin()", "Function sin expected 1 parameters, got 0"},
                      Case{"RANDOM(1)", "Function RANDOM expected 0 parameters, got 1"},
                      Case{"ATAN2(1)", "Function ATAN2 expected 2 parameters, got 1"},
                      Case{"IF(1,2)", "Function IF expected 3 parameters, got 2"},
                      Case{"MIN()", "MIN requires at least one parameter"},
                      Case{"max()", "MAX requires at least one parameter"},
                      Case{"\"abc", "Unexpected token \"abc at character position 1"},
                      Case{"\"abc\"+1", "Unexpected token \"abc\" at character position 1"},
                      Case{"\"abc\"", "Unexpected token \"abc\" at character position 1"},
                      Case{"SQRT(\"4\")", "Unexpected token \"4\" at character position 6"},
                      Case{". 5", "Unexpected token . at character position 1"},
                      Case{"0x", "Unexpected token 0x at character position 1"},
                      Case{"0xg", "Unexpected token 0x at character position 1"}));

// Functions computed in double report a NaN or infinite result as not finite, including
// SIN(1e400), whose argument exceeds double. ACOT(0), a negative base with a fractional power,
// zero divisors and a remainder of a too-large dividend each have their own messages.
INSTANTIATE_TEST_SUITE_P(
    NoRealResult, FormulaTest,
    ::testing::Values(Case{"SQRT(-1)", "Result of SQRT is not a finite number"},
                      Case{"LOG(0)", "Result of LOG is not a finite number"},
                      Case{"LOG10(-1)", "Result of LOG10 is not a finite number"},
                      Case{"COT(0)", "Result of COT is not a finite number"},
                      Case{"CSC(0)", "Result of CSC is not a finite number"},
                      Case{"CSCR(0)", "Result of CSCR is not a finite number"},
                      Case{"ASIN(2)", "Result of ASIN is not a finite number"},
                      Case{"ACOSR(-1.5)", "Result of ACOSR is not a finite number"},
                      Case{"SIN(1e400)", "Result of SIN is not a finite number"},
                      Case{"ACOT(0)", "Number must not be 0"}, Case{"ACOTR(val-1)", "Number must not be 0"},
                      Case{"(-8)^0.5", "Exponentiation invalid"}, Case{"0^-1", "Cannot divide by 0."},
                      Case{"5%0", "Cannot divide by 0."}, Case{"1e999999999 % 3", "Division impossible"}));

// A power is refused only when its result leaves the number range, and is
// invalid only for a negative base with a fractional exponent. Whole
// exponents are multiplied out in decimal, up to 10^18, and give every one of
// their 100 digits right (the expected digits are the true power rounded half
// away from zero, worked out apart at 250 digits); beyond, and for the
// fraction of an exponent, the power is taken in double.
const QString kNearE =
    "2.718281828323131143949794001297229499885179933883965470815866244433899270751441490494855446196806042";
// Worked numbers: 2^1000000000 keeps 100 digits with decimal exponent 301029995, from 1e9*log10(2)
// = 301029995.66. (-1.0000000001)^1e10 has an even exponent and so shares kNearE, while exponent
// 10000000001 is odd and gives a negative result. Exponents past 10^18 go through double, so
// (1+1e-31)^1e30 gives only 17 digits. The refused powers all have results far outside the range
// bounded by 1e999999999; 2^1e10, for instance, has about 3010299957 digits.
INSTANTIATE_TEST_SUITE_P(
    Powers, FormulaTest,
    ::testing::Values(
        Case{"1e400^0.5", "1E+200"}, Case{"1e309^0.5", "3.1622776601683795E+154"},
        Case{"1e-400^0.5", "1E-200"},
        Case{"(1+1e-13)^1e12", "1."
                               "10517091807564209895711744863432755218654671950268374461996632338846593244674"
                               "8023508494538556887633"},
        Case{"1.0000000001^1e10", kNearE}, Case{"(-1e400)^0.5", "Exponentiation invalid"},
        Case{"(1+1e-13)^-1e12", "0."
                                "9048374180359640973513392389540004374868200284971773988331474040222456977524"
                                "698797223270625292865742"},
        Case{"(-1.0000000001)^1e10", kNearE},
        Case{"(-1.0000000001)^10000000001", "-2."
                                            "7182818285949593267821071156922089000149028838724834642042627915"
                                            "15485895194831417569999595246291586"},
        Case{"(-1.0000000001)^(1e10+0.5)", "Exponentiation invalid"},
        Case{"2^1000000000", "4."
                             "6129760011690693931161192210373160187046897651582185862542142458262563983779368"
                             "7605424738329194548E+"
                             "301029995"},
        Case{"(1+1e-18)^1e18",
             "2."
             "7182818284590452340011465571231398813229825294006907244392275386265681983601407"
             "83104911132093891696"},
        Case{"(1+1e-18)^-1e18", "0."
                                "3678794411714423217794634907471820281669314658684477846033290235517329740922"
                                "844426058743862385067383"},
        Case{"(1+1e-31)^1e30", "1.1051709180756477"}, Case{"(-1-1e-31)^(1e30+1)", "-1.1051709180756477"},
        Case{"(1+1e-500)^1e400", "1"}, Case{"(-1e400)^2", "1E+800"}, Case{"1e400^1.5", "1E+600"},
        Case{"1e-400^-0.25", "1" + repeat("0", 100)}, Case{"2^1e10", "Exponentiation too expensive"},
        Case{"0.5^1e12", "Exponentiation too expensive"}, Case{"1e400^1e10", "Exponentiation too expensive"},
        Case{"1.5^1e30", "Exponentiation too expensive"}));

// Brackets or function calls may nest to depth 64 and are refused at 65. Long flat texts pass:
// 2001 added terms, 9996 unary minuses, and 2400 chained powers (1^1^... stays 1). The refused
// text, 1 followed by 5000 "+1", is 10001 characters and tokens long, while the accepted ones stay
// below 10000. 1e999999999 is in range, but ten times it, or 1e1000000000, is not.
INSTANTIATE_TEST_SUITE_P(
    Guards, FormulaTest,
    ::testing::Values(Case{"2^10000000000", "Exponentiation too expensive"},
                      Case{"10^10^10", "Exponentiation too expensive"},
                      Case{"9^9^9^9", "Exponentiation too expensive"},
                      Case{"2^99999999999999999999", "Exponentiation too expensive"}, Case{"val^1e30", "1"},
                      Case{"1e1000000000", "Number out of range at character position 1"},
                      Case{"1e999999999*10", "Number out of range"}, Case{"ROUND(123,-1e30)", "0"},
                      Case{repeat("(", 64) + "val" + repeat(")", 64), "1"},
                      Case{repeat("(", 65) + "val" + repeat(")", 65), "Expression nested too deeply"},
                      Case{repeat("ABS(", 65) + "val" + repeat(")", 65), "Expression nested too deeply"},
                      Case{"val" + repeat("+val", 2000), "2001"}, Case{repeat("-", 9996) + "val", "1"},
                      Case{"val" + repeat("^val", 2400), "1"},
                      Case{"1" + repeat("+1", 5000), "Expression too long"}));

TEST(FormulaRandom, GivesANumberFromZeroUpToOne)
{
    // Fifty draws must each lie in [0, 1), and multiplying a draw by 0 must render as plain "0".
    for (int i = 0; i < 50; ++i) {
        const FormulaResult r = evaluateFormula("RANDOM()", std::nullopt);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_GE(*r.value, Decimal(0));
        EXPECT_LT(*r.value, Decimal(1));
    }
    EXPECT_EQ(evaluateFormula("RANDOM()*0", std::nullopt).text(), "0");
}

TEST(FormulaGuards, HostileTextsFinishQuickly)
{
    // Processor time, which a busy machine does not stretch.
    const qint64 started = processorMs();
    // Each of these 100000 to 200000 character texts is over the length limit and must come back
    // as too long.
    for (const QString& text : {repeat("(", 100000), repeat("-", 100000) + "1", QString(200000, u'1')})
        EXPECT_EQ(evaluateFormula(text, Decimal(1)).text(), "Expression too long");
    // A right-associative tower of 5000 nines must be refused as too expensive.
    EXPECT_EQ(evaluateFormula(repeat("9^", 4999) + "9", Decimal(1)).text(), "Exponentiation too expensive");
    // The remaining texts are accepted but heavy: 1100 products of the 65-digit FACT(50), 2400
    // hundred-digit quotients, and 64 nested square roots. Together with the texts above they must
    // use under five seconds of processor time.
    EXPECT_TRUE(evaluateFormula(repeat("FACT(50)*", 1100) + "1", Decimal(1)).ok());
    EXPECT_TRUE(evaluateFormula(repeat("1/3+", 2400) + "1", Decimal(1)).ok());
    EXPECT_TRUE(evaluateFormula(repeat("SQRT(", 64) + "2" + repeat(")", 64), Decimal(1)).ok());
    EXPECT_LT(processorMs() - started, 5000);
}

TEST(FormulaVariables, TextsGiveNumbersNoValueOrFormulas)
{
    // A variable's text is read as a number, as "null" for no value, or else as a formula
    // evaluated against the other variables; here y = x*2 = 5, so x+y = 7.5. Setting a name again
    // replaces its text. A variable formula that fails to parse reports its error with a position
    // inside its own text, here the + of "1+".
    Formula formula("x+y");
    formula.setVariable("x", QStringLiteral("2.5"));
    formula.setVariable("y", QStringLiteral("x*2"));
    EXPECT_EQ(formula.evaluate().text(), "7.5");
    formula.setVariable("y", QStringLiteral("null"));
    EXPECT_EQ(formula.evaluate().text(), "Second operand may not be null.");
    formula.setVariable("y", QStringLiteral("-1e-1"));
    EXPECT_EQ(formula.evaluate().text(), "2.4");
    formula.setVariable("y", QStringLiteral("1+"));
    EXPECT_EQ(formula.evaluate().text(), "Missing parameter(s) for operator + at character position 2");
}

TEST(FormulaVariables, EvaluatesOneFormulaForManyValues)
{
    // The formula is parsed once and isValid is checked first. Each loop turn only swaps the
    // Decimal value of val, and PI*0 adds an exact 0.
    Formula formula("val*2+PI*0");
    ASSERT_TRUE(formula.isValid());
    for (int v : {1, 5, -3}) {
        formula.setVariable("val", Decimal(v));
        EXPECT_EQ(formula.evaluate().text(), QString::number(v * 2));
    }
}

TEST(FormulaVariables, ReplacesConstants)
{
    // A variable may shadow a built-in constant: PI set to 3 gives 3*2 = 6.
    Formula formula("PI*2");
    formula.setVariable("PI", QStringLiteral("3"));
    EXPECT_EQ(formula.evaluate().text(), "6");
}

TEST(FormulaVariables, RefusesCyclesAndLongChains)
{
    // a needs b, which needs a, so the cycle is reported at a. The chain from v0 to v40 nests 41
    // variable lookups and is refused for depth instead of giving 1.
    Formula cycle("a");
    cycle.setVariable("a", QStringLiteral("b+1"));
    cycle.setVariable("b", QStringLiteral("a+1"));
    EXPECT_EQ(cycle.evaluate().text(), "Circular reference to variable a");

    Formula chain("v0");
    for (int i = 0; i < 40; ++i)
        chain.setVariable(QString("v%1").arg(i), QString("v%1").arg(i + 1));
    chain.setVariable("v40", QStringLiteral("1"));
    EXPECT_EQ(chain.evaluate().text(), "Variables nested too deeply");
}

TEST(FormulaVariables, EvaluatesEachVariableFormulaOnce)
{
    // Without keeping values this doubling chain would take 2^30 evaluations.
    Formula formula("v0");
    // Each vi is v(i+1)+v(i+1) and v30 is 1, so v0 is 2^30 = 1073741824. Computing each variable
    // once within an evaluation keeps this to 31 evaluations.
    for (int i = 0; i < 30; ++i)
        formula.setVariable(QString("v%1").arg(i), QString("v%1+v%1").arg(i + 1));
    formula.setVariable("v30", QStringLiteral("1"));
    EXPECT_EQ(formula.evaluate().text(), "1073741824");
}

TEST(FormulaVariables, ReportsTheParseErrorOfTheFormula)
{
    // The parse error is kept from construction, so isValid is false and evaluate returns that
    // same message as its text.
    Formula formula("val+");
    EXPECT_FALSE(formula.isValid());
    EXPECT_EQ(formula.parseError(), "Missing parameter(s) for operator + at character position 4");
    EXPECT_EQ(formula.evaluate().text(), formula.parseError());
}

} // namespace
