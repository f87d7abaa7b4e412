#pragma once

#include <QString>

#include <optional>

// The kind of a form; a new form's name carries it as a suffix ("-cell").
enum class FormType { only, portrait, landscape, cell, map, popUp };

constexpr FormType allFormTypes[] = {FormType::only, FormType::portrait, FormType::landscape,
                                     FormType::cell, FormType::map,      FormType::popUp};

QString formTypeName(FormType type); // "popUp"
QString formTypeText(FormType type); // "FormType.popUp"
std::optional<FormType> parseFormTypeName(QStringView name);
