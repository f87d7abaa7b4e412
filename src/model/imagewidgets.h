/*
 * Declares the four image widget records. ImageWidget, DynamicImageWidget and QrCodeWidget derive
 * from the stateless base, GifWidget from the stateful one. Each constructor defaults to no id and
 * filled defaults.
 */
#pragma once

#include "widgetrecord.h"

class ImageWidget : public StatelessWidgetRecord {
public:
    explicit ImageWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class GifWidget : public StatefulWidgetRecord {
public:
    explicit GifWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class DynamicImageWidget : public StatelessWidgetRecord {
public:
    explicit DynamicImageWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};

class QrCodeWidget : public StatelessWidgetRecord {
public:
    explicit QrCodeWidget(std::optional<int> id = {}, RecordDefaults defaults = RecordDefaults::filled);
};
