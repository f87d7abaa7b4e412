#pragma once

#include "model/propertyvalue.h"

#include <QString>

// What a view learns of one designer state: the store's state types live with
// the designer, which translates each of its states into one notice.
struct ViewNotice {
    enum class Kind {
        other,
        propertyChanged, // a property edit: widgetId, propertyName, value
        selectionChanged,
        widgetListChanged, // widgets added, pasted or deleted
        tabChanged,
        editorSwitched,
    };
    Kind kind = Kind::other;
    // 0 the form, < 0 a selection toggle, > 0 a widget.
    int widgetId = 0;
    QString propertyName{};
    PropertyValue value{};
    // The form edited: ids repeat across forms, and one form is shown inside
    // another (page list, pop-up container, object-table cell).
    QString formName{};

    bool isPropertyChangeOf(const QString& form, int id) const
    {
        return kind == Kind::propertyChanged && id > 0 && widgetId == id && formName == form;
    }
};
