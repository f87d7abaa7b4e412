#pragma once

// How property values of records become JSON values, and the colour texts.

#include "jsonio.h"
#include "jsonwriter.h"
#include "propertyvalue.h"
#include "storedkeys.h"

#include "widgettype.h"

#include <optional>
#include <string_view>

// The 130 keys a widget record writes, in writing order (repeats included).
const QStringList& persistedPropertyKeys();
// First place of the key in that list; -1 when it is never stored. The kind's
// own entry (place 0) never matches a property.
int persistedKeyIndex(const QString& key);

// The enumeration that the kinds' defaults keep under the stored key; nothing
// for any other key, whose enumeration-like texts are the user's own.
std::optional<EnumType> storedEnumType(std::string_view key);

// The stored form of one property under its key: texts with a point (so every
// enumeration and in-memory image) and anything under a "Color" key become
// their text form; numbers, booleans, texts, null, lists and maps stay as
// they are. A number that is not finite is never written (null instead).
Json storedPropertyValue(const QString& key, const PropertyValue& value);
// The value as plain JSON (list elements, form members).
Json plainJson(const PropertyValue& value);
// The persisted keys of the map, in persisted order.
Json storedProperties(const PropertyMap& properties);

// The same JSON as the three above, streamed.
void writeStoredProperties(JsonWriter& writer, const PropertyMap& properties);
void writePlainValue(JsonWriter& writer, const PropertyValue& value);
// "WidgetType." + the kind's name, as UTF-8.
std::string_view widgetTypeUtf8(WidgetType kind);

// "...Color(0xff2196f3)..." -> 0xFF2196F3: the ten characters after the last
// "Color(". Logs the "parse--- " trace line.
std::optional<quint32> parseColorText(const QString& text);
// The same of a UTF-8 text, with the same trace line.
std::optional<quint32> parseColorUtf8(std::string_view utf8);
// "0x" + one to eight hex digits, or decimal digits, within 32 bits.
std::optional<quint32> parseColorNumber(QStringView text);
// The ten characters "0x" + eight hex digits that the form writes for its
// background colour; nothing when the value holds no colour text.
std::optional<QString> shortColorText(const PropertyValue& value);
