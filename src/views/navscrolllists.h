#pragma once

#include "model/propertyvalue.h"

// The three card lists of a navigation list (texts, pictures, routes) and
// its card count, kept in step in the record's map.
namespace NavScrollLists {

// More cards than this are never made, whatever the count says.
constexpr int maxCards = 1000;

extern const QString keyCount;
extern const QString keyTexts;
extern const QString keyImages;
extern const QString keyRoutes;

// The stored count made whole and clamped to [0, maxCards]; 0 when missing.
int storedCount(const PropertyMap& map);
// Makes each list hold at least count entries, so no card reads past the end
// (a hand-edited file); missing lists are made.
void pad(PropertyMap& map, int count);
// A count edit to n from the cards shown now: cuts the lists or extends them
// with "text (j)" and empty entries, then stores and returns the new count
// (the length of the text list). A number that is not finite changes nothing.
int applyCount(PropertyMap& map, int current, double n);
// Removes card i from the three lists and lowers the count by one.
void removeCard(PropertyMap& map, int index);
// Entry i of a list as text; empty past its end.
QString entry(const PropertyMap& map, const QString& key, int index);
// The list under key, null when there is none.
const PropertyList* list(const PropertyMap& map, const QString& key);
QString entry(const PropertyList* list, int index);
void setEntry(PropertyMap& map, const QString& key, int index, const QString& text);

} // namespace NavScrollLists
