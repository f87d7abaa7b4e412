/*
 * Builds pseudo-random project records for the differential tests. Each choice draws from one
 * std::mt19937 through pick and chance, so a given seed gives the same project only while the
 * calls keep their order. project builds forms through form, which randomizes each widget's
 * properties; value and randomize nest lists and maps at most three levels deep. Values mix every
 * property kind used here with edge integers and doubles, texts holding control characters or lone
 * surrogates, and now and then an infinity inside a list.
 */
#pragma once

// Projects made of random records: every placeable kind, property values of
// every kind, texts with any character, numbers at the edges of what a file
// can hold. The same seed gives the same project.

#include "project/projectrecord.h"

#include "model/recordjson.h"
#include "model/widgetrecords.h"

#include <cmath>
#include <limits>
#include <random>

class RandomProject {
public:
    explicit RandomProject(unsigned seed) : m_random(seed) {}

    ProjectRecord project(int forms, int widgetsPerForm)
    {
        // Each optional field is left empty one time in three.
        ProjectRecord record = initProjectRecord(text());
        record.channelsConfigName = maybeText();
        record.projectPathPlusName = maybeText();
        record.mainForm = maybeText();
        record.splashImage = maybeText();
        record.thumbnail = maybeText();
        record.description = text();
        record.toKeepJournal = chance(2);
        // Of the ratio, only sideA and desktopPortraitH are randomized; the rest keep what
        // initProjectRecord gave.
        record.projectRatio.sideA = integer();
        record.projectRatio.desktopPortraitH = integer();
        for (int f = 0; f < forms; ++f) {
            // The "Form N " prefix keeps the generated names apart even when the random texts
            // match.
            const QString name = QStringLiteral("Form %1 ").arg(f) + text();
            record.forms.insert(name, form(name, widgetsPerForm));
        }
        return record;
    }

    FormRecordPtr form(const QString& name, int widgets)
    {
        auto form = std::make_shared<FormRecord>(name);
        // pick(6) gives form types 0 to 5.
        form->setFormType(FormType(pick(6)));
        // One time in three any value, otherwise a text.
        form->properties().set("formWidgetsAlias", chance(3) ? value(0) : PropertyValue(text()));
        form->properties().set("formWidth", number());
        form->properties().set("formIsFixed", chance(2));
        form->properties().set("formBackgroundColor", chance(2) ? PropertyValue(Color{quint32(m_random())})
                                                                : PropertyValue(Colors::teal()));
        form->properties().set("formbackgroundImage",
                               chance(2) ? PropertyValue("none") : PropertyValue(text()));
        if (chance(2))
            form->addWatermarkIfEmpty();
        const auto& kinds = placeableKinds();
        // Ids run from 1 to widgets. Each kind is drawn from placeableKinds, and the layer's
        // geometry is drawn apart from the properties.
        for (int id = 1; id <= widgets; ++id) {
            const PlaceableKind& placed = kinds[pick(kinds.size())];
            auto record = createWidgetRecord(placed.kind, id, placed.chartType);
            randomize(record->properties());
            form->widgets().emplace_back(
                std::make_shared<WidgetLayer>(id, real(), real(), record, real(), real()));
        }
        return form;
    }

    // Changes about half of the values, adds stored and unknown keys; the
    // id, the geometry and the options stay of the kind a reader requires,
    // but for one record in fifty.
    void randomize(PropertyMap& map)
    {
        // Sets four persisted keys, possibly the same key twice, to random values.
        const QStringList& keys = persistedPropertyKeys();
        for (int i = 0; i < 4; ++i)
            map.set(keys[qsizetype(pick(size_t(keys.size())))], value(0));
        // One time in four adds a key starting with "notStored".
        if (chance(4))
            map.set(QStringLiteral("notStored") + text(), value(0));
        static const QStringList kept{"widgetId", "widgetHeight", "widgetWidth", "widgetTop", "widgetLeft"};
        // One record in fifty may have its id, geometry and options changed too.
        const bool keepKinds = !chance(50);
        // widgetOptionsList becomes a list of two texts. Other keys change half the time, and keys
        // containing "Color" then take a Color half of those times.
        for (auto& [key, v] : map) {
            if (keepKinds && kept.contains(key))
                continue;
            if (keepKinds && key == QLatin1String("widgetOptionsList"))
                v = makeTextList({text(), text()});
            else if (chance(2))
                v = key.contains("Color") && chance(2) ? PropertyValue(Color{quint32(m_random())}) : value(0);
        }
        // Any geometry key left holding something other than a double gets a random real.
        for (const char* geometry : {"widgetHeight", "widgetWidth", "widgetTop", "widgetLeft"})
            if (keepKinds && !map.find(geometry)->is<double>())
                map.set(geometry, real());
    }

    PropertyValue value(int depth)
    {
        // Below depth 3, pick(14) reaches the list cases 11 and 12 and the map case 13. At depth
        // 3, pick(11) yields only scalars, which stops the nesting.
        switch (pick(depth < 3 ? 14 : 11)) {
        case 0:
            return Null{};
        case 1:
            return chance(2);
        case 2:
            return integer();
        case 3:
        case 4:
            return number();
        case 5:
        case 6:
            return text();
        case 7:
            return Color{quint32(m_random())};
        case 8:
            return chance(2) ? Colors::red() : ShadedColor{quint32(m_random()), nullptr};
        case 9: {
            // A random enumeration type with a random index inside that type's range.
            const EnumType type = allEnumTypes[pick(std::size(allEnumTypes))];
            return EnumValue{type, int(pick(size_t(enumValueNames(type).size())))};
        }
        case 10:
            // An image of 0 to 49 'x' bytes.
            return MemoryImage{QByteArray(int(pick(50)), 'x')};
        case 11:
        case 12: {
            auto list = makeList();
            // Each list holds 0 to 4 elements.
            for (size_t i = pick(5); i > 0; --i)
                list->push_back(value(depth + 1));
            // One list in twenty ends with infinity; the write tests need it for their logged or
            // failing case.
            if (chance(20)) // only a list can hold one
                list->push_back(std::numeric_limits<double>::infinity());
            return list;
        }
        default: {
            auto map = std::make_shared<PropertyMap>();
            // Each map holds 0 to 3 members with random text keys.
            for (size_t i = pick(4); i > 0; --i)
                map->set(text(), value(depth + 1));
            return map;
        }
        }
    }

    // Any UTF-16: plain words, accents, other scripts, emoji, control
    // characters, quotes and backslashes, and now and then a lone surrogate.
    QString text()
    {
        static const char16_t pieces[][8] = {u"a",          u"Z",      u" ",      u".",      u"\"",
                                             u"\\",         u"/",      u"\u00e9", u"\u0416", u"\u6c34",
                                             u"\U0001F600", u"\n",     u"\t",     u"\x01",   u"\x1f",
                                             u"\x7f",       u"\u2028", u"\ufeff", u"Color(", u"0x"};
        QString s;
        // Zero to eleven pieces, so the text may be empty.
        for (size_t n = pick(12); n > 0; --n)
            s += QString::fromUtf16(pieces[pick(std::size(pieces))]);
        // One time in forty a code unit from 0xD800 to 0xDFFF is appended, a lone high or low
        // surrogate.
        if (chance(40))
            s += QChar(char16_t(0xD800 + pick(0x800)));
        return s;
    }

    std::optional<QString> maybeText() { return chance(3) ? std::nullopt : std::optional<QString>(text()); }

    qint64 integer()
    {
        // Values around 2^53, the limit of integers a double holds exactly, and the 64-bit limits.
        static const qint64 edges[] = {0,
                                       -1,
                                       (qint64(1) << 53) - 1,
                                       qint64(1) << 53,
                                       (qint64(1) << 53) + 1,
                                       -(qint64(1) << 53) - 1,
                                       std::numeric_limits<qint64>::max(),
                                       std::numeric_limits<qint64>::min(),
                                       std::numeric_limits<qint64>::max() - 1};
        // Edge values one time in three.
        if (chance(3))
            return edges[pick(std::size(edges))];
        // m_random gives 32 bits, so the result lies between -(2^31-1) and 2^32-1.
        return qint64(m_random()) - qint64(m_random() >> 1);
    }

    double number()
    {
        static const double edges[] = {0.0,
                                       -0.0,
                                       1.0,
                                       -1.5,
                                       0.1,
                                       1e-5,
                                       1e-7,
                                       123456789012345680.0,
                                       1e15,
                                       1e16,
                                       9007199254740993.0,
                                       std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::denorm_min(),
                                       std::numeric_limits<double>::epsilon(),
                                       16777216.0,
                                       16777217.0,
                                       -16777216.0};
        // Four equally likely sources: an edge value, a small integer, any finite bit pattern, or
        // a scaled integer.
        switch (pick(4)) {
        case 0:
            return edges[pick(std::size(edges))];
        case 1:
            // Whole values from -2000 to 1999.
            return double(qint64(m_random() % 4000) - 2000);
        case 2: {
            // Any bit pattern that is a finite number.
            double d;
            // Draws 64 random bits until they are finite, rejecting infinity and NaN patterns.
            do {
                const quint64 bits = (quint64(m_random()) << 32) | m_random();
                std::memcpy(&d, &bits, sizeof d);
            } while (!std::isfinite(d));
            return d;
        }
        default:
            // A 32-bit value scaled by 2^-60 up to 2^19; pick 0 gives 2^-60 and pick 79 gives
            // 2^19.
            return std::ldexp(double(m_random()), int(pick(80)) - 60);
        }
    }

    // Half the time a whole value from 0 to 999.
    double real() { return chance(2) ? double(m_random() % 1000) : number(); }

    // n of 0 returns 0 instead of dividing by zero.
    size_t pick(size_t n) { return n ? size_t(m_random() % n) : 0; }
    // True about one time in oneIn; chance(1) and chance(0) are always true.
    bool chance(size_t oneIn) { return pick(oneIn) == 0; }

private:
    // The only state: adding or removing one draw anywhere shifts every later value for a seed.
    std::mt19937 m_random;
};
