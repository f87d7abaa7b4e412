#pragma once

#include "storedenums.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

// A plain ARGB colour.
struct Color {
    quint32 argb = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// Shade (50 ... 900) to colour.
using ShadeSet = std::map<int, quint32>;

// A colour with its shades; stored by its primary colour only.
struct ShadedColor {
    quint32 primary = 0;
    // One of the fixed sets (see Colors), shared by every colour of it: a file
    // holds thousands. Null for a colour without shades. Each set exists
    // once, so equal sets are equal pointers.
    const ShadeSet* shades = nullptr;
    friend bool operator==(const ShadedColor&, const ShadedColor&) = default;
};

// The bytes of an image file held in memory; views decode them.
struct MemoryImage {
    QByteArray bytes;
    friend bool operator==(const MemoryImage&, const MemoryImage&) = default;
};

struct PropertyValue;
class PropertyMap;
using PropertyList = std::vector<PropertyValue>;
// Lists and maps are shared: a dialog that takes a list out of a record's map
// edits the very list the record holds.
using SharedList = std::shared_ptr<PropertyList>;
using SharedMap = std::shared_ptr<PropertyMap>;

struct Null {
    friend bool operator==(const Null&, const Null&) = default;
};

// One property value. Integer and double stay apart: the files tell 0 from 0.0.
struct PropertyValue {
    using Variant = std::variant<Null, bool, qint64, double, QString, Color, ShadedColor, EnumValue,
                                 SharedList, SharedMap, MemoryImage>;
    Variant v;

    PropertyValue() = default;
    PropertyValue(Null) {}
    PropertyValue(bool b) : v(b) {}
    PropertyValue(int i) : v(qint64(i)) {}
    PropertyValue(qint64 i) : v(i) {}
    PropertyValue(double d) : v(d) {}
    PropertyValue(const char* s) : v(QString::fromUtf8(s)) {}
    PropertyValue(QString s) : v(std::move(s)) {}
    PropertyValue(Color c) : v(c) {}
    PropertyValue(ShadedColor c) : v(std::move(c)) {}
    PropertyValue(EnumValue e) : v(e) {}
    PropertyValue(SharedList l) : v(std::move(l)) {}
    PropertyValue(SharedMap m) : v(std::move(m)) {}
    PropertyValue(MemoryImage i) : v(std::move(i)) {}

    template <class T> bool is() const { return std::holds_alternative<T>(v); }
    template <class T> const T* get() const { return std::get_if<T>(&v); }
    template <class T> T* get() { return std::get_if<T>(&v); }

    bool isNull() const { return is<Null>(); }
    bool isNumber() const { return is<qint64>() || is<double>(); }
    // Integer or double as a double; nothing for any other kind.
    std::optional<double> toDouble() const;
    // A text value, else an empty string.
    QString text() const;
    // Deep equality (lists and maps by content).
    bool operator==(const PropertyValue& other) const;
};

SharedList makeList(std::initializer_list<PropertyValue> items = {});
SharedList makeTextList(const QStringList& texts);

// The value as it shows in log lines and in the stored texts of colours,
// enumerations and in-memory images ("Color(0xff000000)", "InputType.text").
QString textForm(const PropertyValue& value);
QString colorText(quint32 argb);
QString shadedColorText(const ShadedColor& c);
// A double as the files write it: shortest round-trip form, ".0" when whole.
QString doubleText(double d);
// The ARGB of a colour, or of a shaded colour's primary; nothing for other kinds.
std::optional<quint32> colorValue(const PropertyValue& value);

// Insertion-ordered map of property key to value; a set of an existing key
// keeps its place.
class PropertyMap {
public:
    using Entry = std::pair<QString, PropertyValue>;

    bool contains(const QString& key) const { return find(key) != nullptr; }
    const PropertyValue* find(const QString& key) const;
    PropertyValue* find(const QString& key);
    // Null when absent.
    PropertyValue value(const QString& key) const;
    // Refuses (returns false) a double that is not finite.
    bool set(const QString& key, PropertyValue value);
    bool remove(const QString& key);
    // For a reader whose keys are known to be new: no search. The key is kept
    // as given, so the reader passes the stored key's shared copy (see
    // sharedStoredKey). Refuses (false) a double that is not finite.
    bool appendNew(QString key, PropertyValue value);
    void reserve(qsizetype n) { m_entries.reserve(size_t(n)); }
    void clear() { m_entries.clear(); }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool empty() const { return m_entries.empty(); }
    QStringList keys() const;

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }

    bool operator==(const PropertyMap& other) const { return m_entries == other.m_entries; }

private:
    std::vector<Entry> m_entries;
};

// Colours and shade sets of the defaults.
namespace Colors {
ShadedColor grey();
ShadedColor blue();
ShadedColor green();
ShadedColor blueGrey();
ShadedColor teal();
ShadedColor indigo();
ShadedColor red();
// The shade set whose primary this is, else a shaded colour without shades.
ShadedColor withPrimary(quint32 primary);
} // namespace Colors
