#pragma once

#include "widgetrecord.h"

class ImageWidget : public StatelessWidgetRecord {
public:
    explicit ImageWidget(std::optional<int> id = {});
};

class GifWidget : public StatefulWidgetRecord {
public:
    explicit GifWidget(std::optional<int> id = {});
};

class DynamicImageWidget : public StatelessWidgetRecord {
public:
    explicit DynamicImageWidget(std::optional<int> id = {});
};

class QrCodeWidget : public StatelessWidgetRecord {
public:
    explicit QrCodeWidget(std::optional<int> id = {});
};
