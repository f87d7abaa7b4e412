/*
 * Maps each FormType to its name by enum index into a table kept the same length as allFormTypes,
 * and maps names back by linear search.
 */
#include "formtype.h"

#include <iterator>

namespace {
const char* const names[] = {"only", "portrait", "landscape", "cell", "map", "popUp"};
static_assert(std::size(names) == std::size(allFormTypes));
} // namespace

QString formTypeName(FormType type)
{
    return QString::fromLatin1(names[int(type)]);
}

QString formTypeText(FormType type)
{
    return QStringLiteral("FormType.") + formTypeName(type);
}

std::optional<FormType> parseFormTypeName(QStringView name)
{
    // Exact, case-sensitive match; an unknown name gives nullopt.
    for (FormType type : allFormTypes)
        if (name == QLatin1String(names[int(type)]))
            return type;
    return std::nullopt;
}
