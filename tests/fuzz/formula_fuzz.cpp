#include "fuzzfiles.h"

#include "channels/formula.h"
#include "channels/formulacheck.h"

// Any text: the formula gives a value or a message, quickly, and never
// throws; the channel editor's check of it says yes or no with a message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const FormulaResult result = evaluateFormula(text, Decimal(1));
    require(!result.text().isEmpty(), "a formula gives neither a value nor a message");
    for (const FormulaRole role : {FormulaRole::ReadWrite, FormulaRole::Danger}) {
        const FormulaCheck check = checkFormula(role, text);
        require(check.accepted() || !check.refusal.isEmpty(), "a refusal without a message");
    }
    return 0;
}
