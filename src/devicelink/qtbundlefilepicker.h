#pragma once

#include "devicelink/linkseams.h"

// The real open dialog. Qt's own dialog, since native ones misbehave without a
// desktop session (Xvfb).
class QtBundleFilePicker : public BundleFilePicker {
public:
    std::optional<QString> pickFile(QWidget* parent, const QString& extension) override;
};
