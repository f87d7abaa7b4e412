/*
 * Keeps three per-card lists (texts, images, routes) and a stored card count consistent inside a
 * property map. Reads go through constListOf, which never creates anything. Writes go through
 * listOf, which replaces a missing, null or non-list value with a new list stored in the map.
 * applyCount pads every list to the current count before cutting or extending, so all three lists
 * change at the same positions; it then stores the text list's length as the count. removeCard
 * erases one index from each list and lowers the stored count.
 */
#include "navscrolllists.h"

#include "viewvalues.h"

#include <cmath>

namespace NavScrollLists {

const QString keyCount = QStringLiteral("widgetCardsCount");
const QString keyTexts = QStringLiteral("widgetTextList");
const QString keyImages = QStringLiteral("widgetImageList");
const QString keyRoutes = QStringLiteral("widgetRouteList");

namespace {
// The list stored under key; a missing or non-list value becomes a new list.
PropertyList& listOf(PropertyMap& map, const QString& key)
{
    // A null SharedList counts as missing too; the new list is stored in the map before its
    // reference is returned, so edits through it land in the map.
    PropertyValue* v = map.find(key);
    if (v)
        if (auto* list = v->get<SharedList>(); list && *list)
            return **list;
    SharedList made = makeList();
    map.set(key, made);
    return *made;
}

const PropertyList* constListOf(const PropertyMap& map, const QString& key)
{
    const PropertyValue* v = map.find(key);
    if (!v)
        return nullptr;
    auto* list = v->get<SharedList>();
    return list && *list ? list->get() : nullptr;
}

void cut(PropertyList& list, size_t from, size_t to)
{
    // Clamping to the list size lets a list that is shorter than the count be cut only as far as
    // it reaches; from at or past to does nothing.
    to = std::min(to, list.size());
    if (from < to)
        list.erase(list.begin() + qsizetype(from), list.begin() + qsizetype(to));
}
} // namespace

int storedCount(const PropertyMap& map)
{
    // Any value wholeIn does not accept reads as 0 cards.
    return ViewValues::wholeIn(map.value(keyCount), 0, maxCards).value_or(0);
}

void pad(PropertyMap& map, int count)
{
    for (const QString& key : {keyTexts, keyImages, keyRoutes}) {
        PropertyList& list = listOf(map, key);
        // Padding only ever adds empty entries; a list longer than count keeps its extra entries.
        while (list.size() < size_t(count))
            list.emplace_back(QString());
    }
}

int applyCount(PropertyMap& map, int current, double n)
{
    // NaN or an infinity returns current and leaves the map untouched.
    if (!std::isfinite(n))
        return current;
    // Lists kept short as read line up with the count before it changes.
    pad(map, current);
    PropertyList& texts = listOf(map, keyTexts);
    if (n < current) {
        // Example: current 5 and n 2.7 give from 2, so entries 2 to 4 go from each list and two
        // are left. A negative n gives 0 and empties the lists up to current.
        const size_t from = size_t(std::max(0.0, std::trunc(n)));
        for (const QString& key : {keyTexts, keyImages, keyRoutes})
            cut(listOf(map, key), from, size_t(current));
    } else if (n > current) {
        // room is how many more entries the text list can take before maxCards. Example: 998
        // texts, current 998, n 1005 give room 2, so k = clamp(7, 0, 2) = 2 cards are added,
        // labelled "text (0)" and "text (1)".
        const double room = double(maxCards) - double(texts.size());
        const int k = int(std::clamp(std::trunc(n - current), 0.0, std::max(0.0, room)));
        for (int j = 0; j < k; ++j) {
            listOf(map, keyTexts).emplace_back(QStringLiteral("text (%1)").arg(j));
            listOf(map, keyImages).emplace_back(QString());
            listOf(map, keyRoutes).emplace_back(QString());
        }
    }
    // The count is the text list's length, not n. If n equals current but a hand-edited text list
    // holds 7 entries against a count of 5, the stored count becomes 7.
    const int count = int(std::min<size_t>(listOf(map, keyTexts).size(), size_t(maxCards)));
    map.set(keyCount, count);
    return count;
}

void removeCard(PropertyMap& map, int index)
{
    for (const QString& key : {keyTexts, keyImages, keyRoutes}) {
        PropertyList& list = listOf(map, key);
        // An index outside a list leaves that list as it is.
        if (index >= 0 && size_t(index) < list.size())
            list.erase(list.begin() + index);
    }
    // The stored count drops by one whatever the index, and never below 0.
    map.set(keyCount, std::max(0, storedCount(map) - 1));
}

const PropertyList* list(const PropertyMap& map, const QString& key)
{
    return constListOf(map, key);
}

QString entry(const PropertyList* list, int index)
{
    // A null list, a negative index and an index past the end all give an empty text, which is how
    // cards beyond a short list read.
    if (!list || index < 0 || size_t(index) >= list->size())
        return {};
    return ViewValues::valueText((*list)[size_t(index)]);
}

QString entry(const PropertyMap& map, const QString& key, int index)
{
    return entry(constListOf(map, key), index);
}

void setEntry(PropertyMap& map, const QString& key, int index, const QString& text)
{
    PropertyList& list = listOf(map, key);
    // listOf runs before this check, so a rejected index can still leave a new empty list in the
    // map.
    if (index < 0 || index >= maxCards)
        return;
    // Pads with empty texts up to index: index 3 on an empty list adds four entries, then the last
    // one is overwritten.
    while (list.size() <= size_t(index))
        list.emplace_back(QString());
    list[size_t(index)] = text;
}

} // namespace NavScrollLists
