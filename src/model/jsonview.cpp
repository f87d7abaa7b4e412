/*
 * Gives OrderedJsonView its type mapping to JsonKind and its member lookup, both reading the
 * viewed ordered_json value in place.
 */
#include "jsonview.h"

JsonKind OrderedJsonView::kind() const
{
    switch (m_value->type()) {
    case Json::value_t::null:
        return JsonKind::null;
    case Json::value_t::boolean:
        return JsonKind::boolean;
    case Json::value_t::number_integer:
        return JsonKind::signedInteger;
    case Json::value_t::number_unsigned:
        return JsonKind::unsignedInteger;
    case Json::value_t::number_float:
        return JsonKind::real;
    case Json::value_t::string:
        return JsonKind::text;
    case Json::value_t::array:
        return JsonKind::array;
    case Json::value_t::object:
        return JsonKind::object;
    // Binary values and the parser's discarded marker have no JsonKind of their own.
    default:
        return JsonKind::other;
    }
}

// The returned view points into the same tree and stays valid only while that value lives. A
// missing key gives nullopt, as does a value that is not an object, since the library's find
// returns end() there.
std::optional<OrderedJsonView> OrderedJsonView::find(std::string_view key) const
{
    const auto it = m_value->find(key);
    if (it == m_value->end())
        return std::nullopt;
    return OrderedJsonView(*it);
}
