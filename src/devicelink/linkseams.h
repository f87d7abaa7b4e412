#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// One trace line per call, no levels.
using LinkLog = std::function<void(const QString&)>;
// A text the user must read (the main window's message bar).
using LinkMessage = std::function<void(const QString&)>;

// Asks the user for one existing file with the given extension; nothing on cancel.
class BundleFilePicker {
public:
    virtual ~BundleFilePicker() = default;
    virtual std::optional<QString> pickFile(QWidget* parent, const QString& extension) = 0;
};

struct LinkSeams {
    LinkLog log;                        // empty: standard error
    LinkMessage showMessage;            // empty: the log
    BundleFilePicker* picker = nullptr; // null: a Qt open dialog
};
