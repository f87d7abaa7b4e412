/*
 * Holds the behaviour of property values and of the insertion-ordered PropertyMap, and the fixed
 * shade sets of the default colours. textForm and doubleText give each value its stored and logged
 * text, and colour, shaded-colour and enumeration texts come from the same helpers used elsewhere.
 * PropertyMap keeps its entries in a vector searched in order, and refuses doubles that are not
 * finite on every insert. New keys go through sharedKey, so keys that match the stored-key list
 * share its text. Each shade set is a function-local static built once, so every colour of one set
 * points at the same map.
 */
#include "propertyvalue.h"

#include "storedkeys.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

std::optional<double> PropertyValue::toDouble() const
{
    if (auto i = get<qint64>())
        return double(*i);
    if (auto d = get<double>())
        return *d;
    return std::nullopt;
}

QString PropertyValue::text() const
{
    if (auto s = get<QString>())
        return *s;
    return {};
}

// Values of different kinds are never equal, even 0 and 0.0.
bool PropertyValue::operator==(const PropertyValue& other) const
{
    if (v.index() != other.v.index())
        return false;
    if (auto a = get<SharedList>()) {
        auto b = other.get<SharedList>();
        // A missing list or map equals only another missing one. Two present ones compare item by
        // item, not by pointer.
        if (!*a || !*b)
            return *a == *b;
        return **a == **b;
    }
    if (auto a = get<SharedMap>()) {
        auto b = other.get<SharedMap>();
        if (!*a || !*b)
            return *a == *b;
        return **a == **b;
    }
    // Shaded colours also compare their set pointers, which works because each set exists once.
    return v == other.v;
}

SharedList makeList(std::initializer_list<PropertyValue> items)
{
    return std::make_shared<PropertyList>(items);
}

SharedList makeTextList(const QStringList& texts)
{
    auto list = std::make_shared<PropertyList>();
    list->reserve(texts.size());
    for (const auto& t : texts)
        list->emplace_back(t);
    return list;
}

QString colorText(quint32 argb)
{
    return QStringLiteral("Color(0x%1)").arg(argb, 8, 16, QLatin1Char('0'));
}

QString shadedColorText(const ShadedColor& c)
{
    return QStringLiteral("ColorSwatch(primary value: ") + colorText(c.primary) + QLatin1Char(')');
}

QString doubleText(double d)
{
    if (!std::isfinite(d))
        return std::isnan(d) ? QStringLiteral("NaN")
                             : (d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    // Positional from 1e-6 up to 1e21, an exponent only beyond: 600000.0,
    // never the shorter 6e+05 that to_chars would pick.
    const double magnitude = std::abs(d);
    // Zero and magnitudes in [1e-6, 1e21) get fixed notation, and the rest get scientific.
    // to_chars without a precision gives the shortest text that reads back to the same double.
    const bool positional = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, d,
                             positional ? std::chars_format::fixed : std::chars_format::scientific);
    // For example, 600000.0 gives "600000" here and "600000.0" below, and 0.5 stays "0.5".
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    if (positional) {
        if (!s.contains(QLatin1Char('.')))
            s += QStringLiteral(".0");
        return s;
    }
    // 1e-07 reads 1e-7.
    static const QRegularExpression zeros(QStringLiteral("e([+-])0+(\\d)"));
    // Strips leading exponent zeros: "1e-07" becomes "1e-7". "1e+21" has none and is unchanged.
    return s.replace(zeros, QStringLiteral("e\\1\\2"));
}

std::optional<quint32> colorValue(const PropertyValue& value)
{
    if (auto c = value.get<Color>())
        return c->argb;
    if (auto c = value.get<ShadedColor>())
        return c->primary;
    return std::nullopt;
}

QString textForm(const PropertyValue& value)
{
    struct Visitor {
        QString operator()(Null) const { return QStringLiteral("null"); }
        QString operator()(bool b) const { return b ? QStringLiteral("true") : QStringLiteral("false"); }
        QString operator()(qint64 i) const { return QString::number(i); }
        QString operator()(double d) const { return doubleText(d); }
        QString operator()(const QString& s) const { return s; }
        QString operator()(Color c) const { return colorText(c.argb); }
        QString operator()(const ShadedColor& c) const { return shadedColorText(c); }
        QString operator()(EnumValue e) const { return enumText(e); }
        // A missing list prints as "[]", the same as an empty one. Items are joined by ", ", so a
        // list of 1 and "a" reads "[1, a]".
        QString operator()(const SharedList& l) const
        {
            QStringList parts;
            if (l)
                for (const auto& item : *l)
                    parts << textForm(item);
            return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        QString operator()(const SharedMap& m) const
        {
            QStringList parts;
            // Map entries come out in insertion order as "key: value", for example "{a: 1, b:
            // true}".
            if (m)
                for (const auto& [k, item] : *m)
                    parts << k + QStringLiteral(": ") + textForm(item);
            return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
        }
        QString operator()(const MemoryImage& i) const
        {
            return QStringLiteral("MemoryImage(%1 bytes, scale: 1.0)").arg(i.bytes.size());
        }
    };
    return std::visit(Visitor{}, value.v);
}

// This is a linear search, so a key's first entry is the one found. set keeps keys unique, while
// appendNew relies on its caller for that.
const PropertyValue* PropertyMap::find(const QString& key) const
{
    for (const auto& e : m_entries)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

PropertyValue* PropertyMap::find(const QString& key)
{
    for (auto& e : m_entries)
        if (e.first == key)
            return &e.second;
    return nullptr;
}

PropertyValue PropertyMap::value(const QString& key) const
{
    if (auto v = find(key))
        return *v;
    return {};
}

// A NaN or infinite double is rejected before anything changes, and the map is left as it was.
bool PropertyMap::set(const QString& key, PropertyValue value)
{
    if (auto d = value.get<double>(); d && !std::isfinite(*d))
        return false;
    // An existing key is overwritten in place, so it keeps its position in the order.
    if (auto v = find(key)) {
        *v = std::move(value);
        return true;
    }
    // A key found in the stored-key list is kept as that list's copy, so later index lookups hit
    // the pointer table.
    m_entries.emplace_back(sharedKey(key), std::move(value));
    return true;
}

bool PropertyMap::appendNew(QString key, PropertyValue value)
{
    if (auto d = value.get<double>(); d && !std::isfinite(*d))
        return false;
    // The "key is new" rule is checked only in debug builds. In release, a repeated key would add
    // a second entry.
    Q_ASSERT(!contains(key));
    m_entries.emplace_back(std::move(key), std::move(value));
    return true;
}

bool PropertyMap::remove(const QString& key)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->first == key) {
            m_entries.erase(it);
            return true;
        }
    }
    return false;
}

QStringList PropertyMap::keys() const
{
    QStringList out;
    out.reserve(size());
    for (const auto& e : m_entries)
        out << e.first;
    return out;
}

namespace Colors {
namespace {
// The set is made once and shared by every colour of it.
ShadedColor shaded(const ShadeSet& set)
{
    // The primary colour is the 500 shade. For blue that is 0xFF2196F3.
    return ShadedColor{set.at(500), &set};
}

ShadeSet shades(std::initializer_list<quint32> s, std::initializer_list<ShadeSet::value_type> extra = {})
{
    // The values are given lightest first and mapped by position to these shade names: the first
    // to 50, the sixth to 500, the tenth to 900.
    static const int names[] = {50, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    ShadeSet set(extra);
    int i = 0;
    // Shades in the extra list stay unless a listed value has the same name. For grey these are
    // 350 and 850.
    for (quint32 v : s)
        set[names[i++]] = v;
    return set;
}
} // namespace

ShadedColor grey()
{
    // Built on the first call only. Every later call returns a colour pointing at this same map.
    static const ShadeSet set = shades({0xFFFAFAFA, 0xFFF5F5F5, 0xFFEEEEEE, 0xFFE0E0E0, 0xFFBDBDBD,
                                        0xFF9E9E9E, 0xFF757575, 0xFF616161, 0xFF424242, 0xFF212121},
                                       {{350, 0xFFD6D6D6}, {850, 0xFF303030}});
    return shaded(set);
}
ShadedColor blue()
{
    static const ShadeSet set = shades({0xFFE3F2FD, 0xFFBBDEFB, 0xFF90CAF9, 0xFF64B5F6, 0xFF42A5F5,
                                        0xFF2196F3, 0xFF1E88E5, 0xFF1976D2, 0xFF1565C0, 0xFF0D47A1});
    return shaded(set);
}
ShadedColor green()
{
    static const ShadeSet set = shades({0xFFE8F5E9, 0xFFC8E6C9, 0xFFA5D6A7, 0xFF81C784, 0xFF66BB6A,
                                        0xFF4CAF50, 0xFF43A047, 0xFF388E3C, 0xFF2E7D32, 0xFF1B5E20});
    return shaded(set);
}
ShadedColor blueGrey()
{
    static const ShadeSet set = shades({0xFFECEFF1, 0xFFCFD8DC, 0xFFB0BEC5, 0xFF90A4AE, 0xFF78909C,
                                        0xFF607D8B, 0xFF546E7A, 0xFF455A64, 0xFF37474F, 0xFF263238});
    return shaded(set);
}
ShadedColor teal()
{
    static const ShadeSet set = shades({0xFFE0F2F1, 0xFFB2DFDB, 0xFF80CBC4, 0xFF4DB6AC, 0xFF26A69A,
                                        0xFF009688, 0xFF00897B, 0xFF00796B, 0xFF00695C, 0xFF004D40});
    return shaded(set);
}
ShadedColor indigo()
{
    static const ShadeSet set = shades({0xFFE8EAF6, 0xFFC5CAE9, 0xFF9FA8DA, 0xFF7986CB, 0xFF5C6BC0,
                                        0xFF3F51B5, 0xFF3949AB, 0xFF303F9F, 0xFF283593, 0xFF1A237E});
    return shaded(set);
}
ShadedColor red()
{
    static const ShadeSet set = shades({0xFFFFEBEE, 0xFFFFCDD2, 0xFFEF9A9A, 0xFFE57373, 0xFFEF5350,
                                        0xFFF44336, 0xFFE53935, 0xFFD32F2F, 0xFFC62828, 0xFFB71C1C});
    return shaded(set);
}

ShadedColor withPrimary(quint32 primary)
{
    // The sets are tried in this fixed order, and the first whose 500 shade equals primary wins.
    // For example, 0xFF4CAF50 gives green.
    for (auto set : {grey, blue, green, blueGrey, teal, indigo, red})
        if (const ShadedColor c = set(); c.primary == primary)
            return c;
    // Any other colour keeps its value but has no shades.
    return ShadedColor{primary, nullptr};
}
} // namespace Colors
