#pragma once

#include "widgetrecord.h"

class ButtonWidget : public StatefulWidgetRecord {
public:
    explicit ButtonWidget(std::optional<int> id = {});
};

class NavButtonWidget : public StatelessWidgetRecord {
public:
    explicit NavButtonWidget(std::optional<int> id = {});
};

class BackButtonWidget : public StatelessWidgetRecord {
public:
    explicit BackButtonWidget(std::optional<int> id = {});
};

class PopUpPointerWidget : public StatefulWidgetRecord {
public:
    explicit PopUpPointerWidget(std::optional<int> id = {});
};

class VoiceButtonWidget : public StatelessWidgetRecord {
public:
    explicit VoiceButtonWidget(std::optional<int> id = {});
};
