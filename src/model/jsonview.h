#pragma once

// The read-only face of a decoded JSON value that the record readers walk,
// so that one reader serves both decoders: the document decoder (nlohmann's
// ordered_json) and the fast one (simdjson's DOM). Both faces give a repeated
// key the document decoder's meaning: one member, at its first place, with
// its last value.

#include "jsonio.h"

#include <optional>
#include <string_view>

enum class JsonKind { null, boolean, signedInteger, unsignedInteger, real, text, array, object, other };

// The face of an ordered_json value.
class OrderedJsonView {
public:
    explicit OrderedJsonView(const Json& value) : m_value(&value) {}

    JsonKind kind() const;
    bool isObject() const { return m_value->is_object(); }
    bool isArray() const { return m_value->is_array(); }
    bool isString() const { return m_value->is_string(); }
    bool boolean() const { return m_value->get<bool>(); }
    qint64 signedInteger() const { return m_value->get<std::int64_t>(); }
    quint64 unsignedInteger() const { return m_value->get<std::uint64_t>(); }
    double real() const { return m_value->get<double>(); }
    std::string_view text() const { return m_value->get_ref<const std::string&>(); }

    std::optional<OrderedJsonView> find(std::string_view key) const;
    size_t size() const { return m_value->size(); }
    template <class F> void forEachElement(F&& f) const
    {
        for (const auto& element : *m_value)
            f(OrderedJsonView(element));
    }
    template <class F> void forEachMember(F&& f) const
    {
        for (const auto& [key, member] : m_value->items())
            f(std::string_view(key), OrderedJsonView(member));
    }
    // The members as the file has them: here the same, as this decoder
    // merges a repeated key while decoding.
    template <class F> void forEachWrittenMember(F&& f) const { forEachMember(f); }

private:
    const Json* m_value;
};
