/*
 * Reads single members of a decoded JSON object by key, checking each one's type before converting
 * it. Every failure is a message built by fail, such as: member "width" is missing. A missing key,
 * a wrong type and an out-of-range number each get their own wording.
 */
#include "jsonmembers.h"

#include <limits>

namespace JsonMembers {

namespace {

template <class T> Result<T> fail(const char* key, const char* what)
{
    return Result<T>::failure(
        QStringLiteral("member \"%1\" %2").arg(QString::fromUtf8(key), QString::fromUtf8(what)));
}

} // namespace

const Json* find(const Json& object, const char* key)
{
    // The returned pointer points into object and is valid only while object is unchanged.
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

Result<bool> requireBool(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    if (!value)
        return fail<bool>(key, "is missing");
    if (!value->is_boolean())
        return fail<bool>(key, "must be true or false");
    return value->get<bool>();
}

Result<qint64> requireInteger(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    if (!value)
        return fail<qint64>(key, "is missing");
    if (value->is_number_unsigned()) {
        // Positive literals arrive unsigned; beyond the signed range they are not ours.
        const auto u = value->get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            return fail<qint64>(key, "is out of range");
        return qint64(u);
    }
    // Negative integers pass this check; a float such as 1.5, a string or a boolean fails.
    if (!value->is_number_integer())
        return fail<qint64>(key, "must be an integer");
    return qint64(value->get<std::int64_t>());
}

Result<QString> requireString(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    if (!value)
        return fail<QString>(key, "is missing");
    if (!value->is_string())
        return fail<QString>(key, "must be a string");
    return fromUtf8(value->get<std::string>());
}

Result<std::optional<QString>> optionalString(const Json& object, const char* key)
{
    const Json* value = find(object, key);
    // A missing key and a null both give an empty optional; any other non-string, such as 0 or
    // false, fails.
    if (!value || value->is_null())
        return std::optional<QString>();
    if (!value->is_string())
        return fail<std::optional<QString>>(key, "must be a string or null");
    return std::optional<QString>(fromUtf8(value->get<std::string>()));
}

} // namespace JsonMembers
