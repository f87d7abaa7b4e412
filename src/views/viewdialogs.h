#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The dialogs that views open on the canvas, each at the widget tapped
// (`parent`) where the zoomed viewer shows it. The designer fills them with
// the real ones; tests script them.
class ViewDialogs {
public:
    virtual ~ViewDialogs() = default;
    // A form name from the form list in its route mode; none when closed.
    virtual std::optional<QString> pickRoute(QWidget* parent) = 0;
    // The full path of one picked file with one of the extensions (no dot).
    virtual std::optional<QString> pickImageFile(const QStringList& extensions, QWidget* parent) = 0;
    // "Input description text:" over the current text; the submitted text,
    // none when closed any other way.
    virtual std::optional<QString> inputDescription(const QString& current, QWidget* parent) = 0;
    // "Confirm delete?": true for "Yes".
    virtual bool confirmDelete(QWidget* parent) = 0;
};
