#pragma once

#include "widgetrecord.h"

class LabelWidget : public StatelessWidgetRecord {
public:
    explicit LabelWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

// Its numeric input field is a view object and lives with the views.
class EditableTextWidget : public StatelessWidgetRecord {
public:
    explicit EditableTextWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class DynamicTextWidget : public StatelessWidgetRecord {
public:
    explicit DynamicTextWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};
