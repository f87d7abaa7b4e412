/*
 * Checks checkFormula, which decides whether a formula text may be stored for a field role; an
 * empty refusal means accepted, and an empty text is accepted for both roles. ReadWrite wants a
 * value expression in val, and Danger wants a logical condition on val. Each role has one message
 * for text of the wrong shape and a "Wrong expression!" message for text that fails to parse or
 * evaluate. The expected results match evaluating with val at 1, and the check keeps that
 * evaluation for logging.
 */
#include "channels/formulacheck.h"

#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// In the ReadWrite cases, shape refusals include text without lowercase val and text containing a
// comparison.
const QString kFormat = "Expression must f(val) format";
const QString kWrongFormat = "Wrong expression! Must f(val) format";
const QString kCondition = "Expression must f(val) logical condition";
const QString kWrongCondition = "Wrong expression! Must f(val) logical condition";

struct CheckCase {
    FormulaRole role;
    QString text;
    // Empty when the text is stored.
    QString refusal;
};

class FormulaCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FormulaCheckTest, AcceptsOrRefusesWithTheFieldsMessage)
{
    EXPECT_EQ(checkFormula(GetParam().role, GetParam().text).refusal, GetParam().refusal)
        << GetParam().text.toStdString();
}

constexpr FormulaRole RW = FormulaRole::ReadWrite;
constexpr FormulaRole Danger = FormulaRole::Danger;

INSTANTIATE_TEST_SUITE_P(
    ReadWrite, FormulaCheckTest,
    ::testing::Values(CheckCase{RW, "", ""}, CheckCase{RW, "val*10", ""}, CheckCase{RW, "val/100", ""},
                      CheckCase{RW, "(val+1)*2", ""}, CheckCase{RW, "10", kFormat},
                      CheckCase{RW, " ", kFormat}, CheckCase{RW, "VAL*10", kFormat},
                      CheckCase{RW, "val>1", kFormat}, CheckCase{RW, "val<>1", kFormat},
                      CheckCase{RW, "val=1", kFormat}, CheckCase{RW, "FACT(val)!", kFormat},
                      CheckCase{RW, "val/(val-1)", kWrongFormat}, CheckCase{RW, "valve*2", kWrongFormat},
                      CheckCase{RW, "val*", kWrongFormat}, CheckCase{RW, "IF(val,NULL,1)", ""},
                      CheckCase{RW, "SQRT(val-2)", kWrongFormat}));

INSTANTIATE_TEST_SUITE_P(
    Danger, FormulaCheckTest,
    ::testing::Values(CheckCase{Danger, "", ""}, CheckCase{Danger, "val > 100", ""},
                      CheckCase{Danger, "val-10 < 0", ""}, CheckCase{Danger, "val == 1", ""},
                      CheckCase{Danger, "val != 0", ""}, CheckCase{Danger, "val >= 1", ""},
                      CheckCase{Danger, "val <> 1", ""}, CheckCase{Danger, "val = 1", kCondition},
                      CheckCase{Danger, "1 > 0", kCondition}, CheckCase{Danger, "val+1", kCondition},
                      CheckCase{Danger, "val > 1/(val-1)", kWrongCondition},
                      CheckCase{Danger, "val >", kWrongCondition}));

TEST(FormulaCheck, KeepsTheEvaluationForTheLog)
{
    // "val > 100 || val == 1" is true at val 1, so the kept evaluation renders "1". A failing
    // check keeps the evaluator's own error.
    const FormulaCheck check = checkFormula(Danger, "val > 100 || val == 1");
    EXPECT_TRUE(check.accepted());
    EXPECT_EQ(check.evaluation.text(), "1");
    EXPECT_EQ(checkFormula(Danger, "val > 1/(val-1)").evaluation.error, "Cannot divide by 0.");
}

} // namespace
