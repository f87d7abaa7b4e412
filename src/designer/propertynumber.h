#pragma once

#include "propertyeditorsend.h"

#include <QStringList>

#include <optional>

class FormRecord;

// A typed number as the field stores it: cut to its integer part (all keys
// but "widgetStepSize"). None for anything but a finite decimal number whose
// integer part fits in 64 bits.
std::optional<double> readPropertyNumber(const QString& text, const QString& name);

enum class NumberCheck { accepted, refused, fault };
struct NumberVerdict {
    NumberCheck check = NumberCheck::accepted;
    QString message; // shown for refused and fault
};

// The range rules of one widget's numbers; the form's numbers have none.
NumberVerdict validatePropertyNumber(int widgetId, const QString& name, double x,
                                     const FormRecord* currentForm);

// What submitting a text field does: the edits to send, the messages to show
// in order, the console lines.
struct TextSubmit {
    PropertyEdits edits;
    QStringList messages;
    QStringList logLines;
};

// A refused or unreadable number sends nothing, so the property keeps its value.
TextSubmit submitPropertyText(const QString& text, bool isDigital, const QString& name, int widgetId,
                              const FormRecord* currentForm);

inline const QString wrongDigitalInput = QStringLiteral("Wrong digital input");
// A count (cards, rows, columns, rows per page, minor ticks) below 0, or past
// what its view can show: the message that refuses it. None when the number
// may be stored or the key is no count.
std::optional<QString> refuseCount(const QString& name, double x);
