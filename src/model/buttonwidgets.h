/*
 * Declares the five button-like widget records. ButtonWidget and PopUpPointerWidget derive from
 * StatefulWidgetRecord, the other three from StatelessWidgetRecord.
 */
#pragma once

#include "widgetrecord.h"

class ButtonWidget : public StatefulWidgetRecord {
public:
    /* Called with no arguments, each constructor gives the record no id and its filled defaults;
       explicit stops implicit conversion from an id. */
    explicit ButtonWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class NavButtonWidget : public StatelessWidgetRecord {
public:
    explicit NavButtonWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class BackButtonWidget : public StatelessWidgetRecord {
public:
    explicit BackButtonWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class PopUpPointerWidget : public StatefulWidgetRecord {
public:
    explicit PopUpPointerWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class VoiceButtonWidget : public StatelessWidgetRecord {
public:
    explicit VoiceButtonWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};
