#pragma once

#include "formulatree.h"

#include <QString>

// Longer texts and deeper brackets than any channel formula needs are refused, so that a
// pasted or corrupted text cannot stall the program.
constexpr int kMaxFormulaLength = 10000;
constexpr int kMaxFormulaNesting = 64;

// Builds the tree of a formula text with an operator-precedence (shunting-yard) pass over its
// tokens; throws FormulaError with the message for a malformed text.
FormulaTree parseFormula(const QString& text);
