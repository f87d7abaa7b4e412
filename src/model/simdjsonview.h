#pragma once

// The fast decoder's face of a JSON value, for the record readers (see
// jsonview.h). Kept apart so that only the readers see the decoder's header.

#include "jsonview.h"

#include <simdjson.h>

#include <vector>

class SimdJsonView {
public:
    explicit SimdJsonView(simdjson::dom::element value) : m_value(value) {}

    JsonKind kind() const;
    bool isObject() const { return m_value.type() == simdjson::dom::element_type::OBJECT; }
    bool isArray() const { return m_value.type() == simdjson::dom::element_type::ARRAY; }
    bool isString() const { return m_value.type() == simdjson::dom::element_type::STRING; }
    bool boolean() const { return m_value.get_bool().value_unsafe(); }
    qint64 signedInteger() const { return m_value.get_int64().value_unsafe(); }
    quint64 unsignedInteger() const { return m_value.get_uint64().value_unsafe(); }
    double real() const { return m_value.get_double().value_unsafe(); }
    std::string_view text() const { return m_value.get_string().value_unsafe(); }

    // The last member of that name, as the document decoder keeps it.
    std::optional<SimdJsonView> find(std::string_view key) const;
    // The value as the document decoder would have given it.
    Json toJson() const;
    size_t size() const;
    template <class F> void forEachElement(F&& f) const
    {
        // A copy: the result holding it is gone by the loop's first turn.
        const simdjson::dom::array array = m_value.get_array().value_unsafe();
        for (simdjson::dom::element element : array)
            f(SimdJsonView(element));
    }
    template <class F> void forEachMember(F&& f) const
    {
        const simdjson::dom::object object = m_value.get_object().value_unsafe();
        if (!hasRepeatedKeys(object))
            return forEachWrittenMember(f);
        for (const auto& [key, value] : uniqueMembers(object))
            f(key, SimdJsonView(value));
    }
    // The members as the file has them, a repeated key each time it comes:
    // for a reader that finds repeated keys on its own way.
    template <class F> void forEachWrittenMember(F&& f) const
    {
        const simdjson::dom::object object = m_value.get_object().value_unsafe();
        for (const simdjson::dom::key_value_pair member : object)
            f(member.key, SimdJsonView(member.value));
    }

private:
    static bool hasRepeatedKeys(simdjson::dom::object object);
    // Each key once, at its first place, with its last value.
    static std::vector<std::pair<std::string_view, simdjson::dom::element>>
    uniqueMembers(simdjson::dom::object object);

    simdjson::dom::element m_value;
};
