#pragma once

#include "formularesult.h"

#include <QString>

// Which channel field a formula is typed into; each has its own rule and messages.
enum class FormulaRole { ReadWrite, Danger };

struct FormulaCheck {
    // The message to show, empty when the text may be stored as typed.
    QString refusal;
    // The evaluation with val = 1, when the text got that far (the danger rule logs it).
    FormulaResult evaluation;

    bool accepted() const { return refusal.isEmpty(); }
};

// The channel editor's test of a read, write or danger formula. The empty text is accepted
// (no formula); otherwise plain substring tests come first, then an evaluation with val = 1.
FormulaCheck checkFormula(FormulaRole role, const QString& text);
