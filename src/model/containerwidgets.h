/*
 * Declares three container widget records, two stateful and one stateless. Each takes an optional
 * id and whether to fill in default properties, which it does unless asked otherwise.
 */
#pragma once

#include "widgetrecord.h"

class NavScrollWidget : public StatefulWidgetRecord {
public:
    explicit NavScrollWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class PageListWidget : public StatelessWidgetRecord {
public:
    explicit PageListWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class PopUpContainerWidget : public StatefulWidgetRecord {
public:
    explicit PopUpContainerWidget(std::optional<int> id = {},
                                  RecordDefaults defaults = RecordDefaults::filled);
};
