#pragma once

// Rebuilds forms and their widgets from the project file's JSON.

#include "formrecord.h"
#include "result.h"

#include <QList>

#include <optional>

struct FormReadContext {
    // The file the JSON came from, first in every message ("Plant.proj").
    QString sourceName;
    // Image files above this size are not read into memory.
    qint64 maxImageBytes = qint64(256) << 20;
    // The most threads a project's forms are read on; 0: one per core.
    int readThreads = 0;
};

// An image file named by the form or a widget that could not be read; the
// form still opens, without that image in memory.
struct UnreadableImage {
    QString path;
    // Names the source file, the form, the member and the reason.
    QString message;
    // The reason alone ("no such file", "not an image", ...).
    QString reason;
};

struct FormRead {
    FormRecordPtr form;
    QList<UnreadableImage> unreadableImages;
};

struct WidgetEntryRead {
    // Nothing for an entry of a kind that is not placed on forms.
    std::optional<FormElement> element;
    QList<UnreadableImage> unreadableImages;
};

// One member of the project's "forms": name = the member's key. Errors name
// the file, the form and the member ("Plant.proj: form "Main": member
// "formType": ..."); no input makes it crash.
Result<FormRead> readFormJson(const QString& formName, const Json& object, const FormReadContext& context);
// The same over the fast decoder's value.
class SimdJsonView;
Result<FormRead> readFormView(const QString& formName, const SimdJsonView& object,
                              const FormReadContext& context);
// One element of "formWidgets": a watermark, a layer with its record, or nothing.
Result<WidgetEntryRead> readWidgetEntryJson(const QString& formName, const Json& entry,
                                            const FormReadContext& context);
