/*
 * Turns decoded simdjson elements into JsonKind and Json, and keeps repeated object keys under one
 * rule: last value wins. forEachMember asks hasRepeatedKeys of every object and walks members as
 * written only when no key repeats; otherwise it walks uniqueMembers. find also ends on the last
 * match, so lookups and walks agree. toJson recurses through both walks, so nested objects are
 * deduplicated too. keyHash serves both the small-object sieve and the larger open-addressed
 * table.
 */
#include "simdjsonview.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// From the length and the first and last eight bytes: keys of one object
// mostly share a beginning ("widget...") and differ within those bytes.
inline size_t keyHash(std::string_view key)
{
    std::uint64_t front = 0, back = 0;
    // When a key has at least eight bytes, it is hashed from its first and last eight bytes, which
    // overlap when it is shorter than sixteen. A shorter key is packed into front (for example
    // "ab" gives 0x6162), and back stays 0.
    if (key.size() >= 8) {
        std::memcpy(&front, key.data(), 8);
        std::memcpy(&back, key.data() + key.size() - 8, 8);
    } else {
        for (const char c : key)
            front = front << 8 | static_cast<unsigned char>(c);
    }
    // The length is mixed in, so keys with the same edge bytes but different lengths still differ.
    std::uint64_t h = (front * 0x9E3779B97F4A7C15ull) ^ (back * 0xC2B2AE3D27D4EB4Full) ^ key.size();
    h ^= h >> 29;
    // Takes the high half of the product. The sieve uses its low byte, and the table masks its low
    // bits.
    return size_t(h * 0xff51afd7ed558ccdull >> 32);
}

// The decoder's count stops at 2^24 - 1 members: beyond, they are counted.
size_t memberCount(simdjson::dom::object object)
{
    size_t count = object.size();
    // Below the limit the decoder's count is exact. At the limit it may be saturated, so the
    // members are counted one by one.
    if (count < 0xFFFFFF)
        return count;
    count = 0;
    for ([[maybe_unused]] const simdjson::dom::key_value_pair member : object)
        ++count;
    return count;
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
    // The loop does not stop at a match, so a later repeat of the key replaces an earlier one.
    for (const simdjson::dom::key_value_pair member : object)
        if (member.key == key)
            found = SimdJsonView(member.value);
    return found;
}

size_t SimdJsonView::size() const
{
    if (isArray())
        return m_value.get_array().value_unsafe().size();
    // Anything that is not an array is read as an object.
    return m_value.get_object().value_unsafe().size();
}

// Asked of every object read. Beyond a few keys, an open-addressed set of the
// keys seen, by their places, on the stack for all but the largest objects.
bool SimdJsonView::hasRepeatedKeys(simdjson::dom::object object)
{
    const size_t count = memberCount(object);
    // With fewer than two members, no key can repeat.
    if (count < 2)
        return false;
    // Plain arrays of plain types, so that nothing is filled before use.
    struct Key {
        const char* data;
        size_t size;
        bool operator==(std::string_view key) const { return std::string_view(data, size) == key; }
    };
    constexpr size_t fewKeys = 64;
    if (count <= fewKeys) {
        // As in every widget: a sieve of 256 bits over the keys' hashes, and a
        // key compared only with the earlier ones whose hash it shares.
        Key seen[fewKeys];
        std::uint8_t hashes[fewKeys];
        // Four 64-bit words give 256 bits. For example, h = 197 picks word 3 (197 >> 6) and bit 5
        // (197 & 63).
        std::uint64_t sieve[4] = {};
        size_t place = 0;
        for (const simdjson::dom::key_value_pair member : object) {
            const auto h = std::uint8_t(keyHash(member.key));
            const std::uint64_t bit = std::uint64_t(1) << (h & 63);
            // A clear bit means no earlier key has this hash byte, so the key is new without any
            // comparison. A set bit only narrows the comparison to the earlier keys with the same
            // byte.
            if (sieve[h >> 6] & bit)
                for (size_t i = 0; i < place; ++i)
                    if (hashes[i] == h && seen[i] == member.key)
                        return true;
            sieve[h >> 6] |= bit;
            seen[place] = {member.key.data(), member.key.size()};
            hashes[place++] = h;
        }
        return false;
    }
    // The table is a power of two at least twice the count, so it stays at most half full and
    // probing always reaches an empty slot. For example, 100 keys give 256 slots.
    size_t tableSize = 8;
    while (tableSize < count * 2)
        tableSize *= 2;
    constexpr size_t stackKeys = 256;
    Key stackSeen[stackKeys];
    std::uint32_t stackTable[stackKeys * 2];
    std::vector<Key> heapSeen;
    std::vector<std::uint32_t> heapTable;
    Key* seen = stackSeen;
    std::uint32_t* table = stackTable;
    // The stack arrays fit up to 256 keys, which need 512 slots. At 257 keys the table grows to
    // 1024 slots and moves to the heap.
    if (tableSize > std::size(stackTable)) {
        heapSeen.resize(count);
        heapTable.resize(tableSize);
        seen = heapSeen.data();
        table = heapTable.data();
    }
    std::fill_n(table, tableSize, 0); // 0: empty, else the key's place + 1
    std::uint32_t place = 0;
    for (const simdjson::dom::key_value_pair member : object) {
        // This is linear probing. Masking by tableSize - 1 wraps correctly only because the size
        // is a power of two.
        for (size_t slot = keyHash(member.key) & (tableSize - 1);; slot = (slot + 1) & (tableSize - 1)) {
            if (table[slot] == 0) {
                seen[place] = {member.key.data(), member.key.size()};
                table[slot] = ++place;
                break;
            }
            // An occupied slot holding a different key is passed over, and probing moves to the
            // next slot.
            if (seen[table[slot] - 1] == member.key)
                return true;
        }
    }
    return false;
}

std::vector<std::pair<std::string_view, simdjson::dom::element>>
SimdJsonView::uniqueMembers(simdjson::dom::object object)
{
    std::vector<std::pair<std::string_view, simdjson::dom::element>> members;
    // The search is quadratic, but it runs only after hasRepeatedKeys has found a repeat. The
    // first place of a key is kept and its value overwritten, so the last value wins.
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
        // The text is copied, so the Json owns it rather than referring into the decoder's
        // storage.
        return std::string(text());
    case JsonKind::array: {
        Json array = Json::array();
        forEachElement([&](const SimdJsonView& element) { array.push_back(element.toJson()); });
        return array;
    }
    case JsonKind::object: {
        Json object = Json::object();
        // Members go through forEachMember, so a repeated key gives its last value.
        forEachMember([&](std::string_view key, const SimdJsonView& member) {
            object[std::string(key)] = member.toJson();
        });
        return object;
    }
    default:
        // Any other kind becomes null.
        return nullptr;
    }
}
