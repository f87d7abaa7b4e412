#include "simdjsonview.h"

#include <cstring>

namespace {

size_t keyHash(std::string_view key)
{
    size_t h = key.size() * 0x9E3779B97F4A7C15ull;
    if (!key.empty())
        h ^= size_t(static_cast<unsigned char>(key.front())) * 31 +
             size_t(static_cast<unsigned char>(key.back())) * 131 +
             size_t(static_cast<unsigned char>(key[key.size() / 2])) * 7;
    return h * 0xff51afd7ed558ccdull >> 32;
}

} // namespace

JsonKind SimdJsonView::kind() const
{
    using simdjson::dom::element_type;
    switch (m_value.type()) {
    case element_type::NULL_VALUE:
        return JsonKind::null;
    case element_type::BOOL:
        return JsonKind::boolean;
    case element_type::INT64:
        return JsonKind::signedInteger;
    case element_type::UINT64:
        return JsonKind::unsignedInteger;
    case element_type::DOUBLE:
        return JsonKind::real;
    case element_type::STRING:
        return JsonKind::text;
    case element_type::ARRAY:
        return JsonKind::array;
    case element_type::OBJECT:
        return JsonKind::object;
    }
    return JsonKind::other;
}

std::optional<SimdJsonView> SimdJsonView::find(std::string_view key) const
{
    std::optional<SimdJsonView> found;
    const simdjson::dom::object object = m_value.get_object().value_unsafe();
    for (const simdjson::dom::key_value_pair member : object)
        if (member.key == key)
            found = SimdJsonView(member.value);
    return found;
}

size_t SimdJsonView::size() const
{
    if (isArray())
        return m_value.get_array().value_unsafe().size();
    return m_value.get_object().value_unsafe().size();
}

// Asked of every object read; a small open-addressed set of the keys seen.
bool SimdJsonView::hasRepeatedKeys(simdjson::dom::object object)
{
    const size_t count = object.size();
    if (count < 2)
        return false;
    size_t tableSize = 16;
    while (tableSize < count * 2)
        tableSize *= 2;
    std::string_view stackTable[128];
    std::vector<std::string_view> heapTable;
    std::string_view* table = stackTable;
    if (tableSize > std::size(stackTable)) {
        heapTable.resize(tableSize);
        table = heapTable.data();
    }
    const char* const empty = nullptr;
    for (size_t i = 0; i < tableSize; ++i)
        table[i] = std::string_view(empty, 0);
    for (const simdjson::dom::key_value_pair member : object) {
        for (size_t slot = keyHash(member.key) & (tableSize - 1);; slot = (slot + 1) & (tableSize - 1)) {
            if (table[slot].data() == nullptr) {
                table[slot] = member.key.data() ? member.key : std::string_view("", 0);
                break;
            }
            if (table[slot] == member.key)
                return true;
        }
    }
    return false;
}

std::vector<std::pair<std::string_view, simdjson::dom::element>>
SimdJsonView::uniqueMembers(simdjson::dom::object object)
{
    std::vector<std::pair<std::string_view, simdjson::dom::element>> members;
    for (const simdjson::dom::key_value_pair member : object) {
        auto it = std::find_if(members.begin(), members.end(),
                               [&](const auto& m) { return m.first == member.key; });
        if (it == members.end())
            members.emplace_back(member.key, member.value);
        else
            it->second = member.value;
    }
    return members;
}

Json SimdJsonView::toJson() const
{
    switch (kind()) {
    case JsonKind::null:
        return nullptr;
    case JsonKind::boolean:
        return boolean();
    case JsonKind::signedInteger:
        return signedInteger();
    case JsonKind::unsignedInteger:
        return unsignedInteger();
    case JsonKind::real:
        return real();
    case JsonKind::text:
        return std::string(text());
    case JsonKind::array: {
        Json array = Json::array();
        forEachElement([&](const SimdJsonView& element) { array.push_back(element.toJson()); });
        return array;
    }
    case JsonKind::object: {
        Json object = Json::object();
        forEachMember([&](std::string_view key, const SimdJsonView& member) {
            object[std::string(key)] = member.toJson();
        });
        return object;
    }
    default:
        return nullptr;
    }
}
