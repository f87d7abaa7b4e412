/*
 * Holds either a value or an error text: ok() is true exactly when a value is held. value(), ->
 * and * require ok() first, and error() stays empty on success.
 */
#pragma once

#include <QString>

#include <optional>
#include <utility>

// A value or the text of what went wrong; readers return it instead of throwing.
template <class T> class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result failure(QString error)
    {
        Result r;
        r.m_error = std::move(error);
        return r;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    const QString& error() const { return m_error; }

private:
    // Private, so only failure() can produce a Result without a value.
    Result() = default;
    std::optional<T> m_value;
    QString m_error;
};
