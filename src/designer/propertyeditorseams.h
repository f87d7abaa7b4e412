#pragma once

#include "describepropertyeditor.h"
#include "widgetaddress.h"

#include "model/formrecord.h"
#include "model/widgetrecord.h"

#include <QColor>
#include <QStringList>

#include <variant>

#include <memory>
#include <optional>

class QWidget;

// The dialogs the value editors open, behind interfaces so that tests can
// script them.

class ImageFilePicker {
public:
    virtual ~ImageFilePicker() = default;
    // The full path of one picked file with one of the extensions (no dot),
    // or none on cancel.
    virtual std::optional<QString> pickImageFile(const QStringList& extensions, QWidget* parent) = 0;
};

class ColorPicker {
public:
    virtual ~ColorPicker() = default;
    // The confirmed colour, or none on cancel.
    virtual std::optional<QColor> pickColor(const QColor& start, QWidget* parent) = 0;
};

// What a list dialog is opened with: which dialog, the widget, the property
// and its list (the object the widget holds, changed in place).
struct ListDialogAsk {
    Chooser editor = Chooser::uneditableText;
    WidgetAddress target;
    QString propertyName;
    SharedList list;
    WidgetRecordPtr widget;
};

// The form list dialog's answer: nothing, one form name, or the checked names.
using FormPick = std::variant<std::monostate, QString, QStringList>;

class PropertyDialogs {
public:
    virtual ~PropertyDialogs() = default;
    // The id of the pop-up container picked among the form's, or none.
    virtual std::optional<int> pickPopUpContainer(const FormRecordPtr& form, QWidget* parent) = 0;
    // The form list for a cell's call type ("route", "cell" or "popUp"), with
    // the pop-up list's names checked at first.
    virtual FormPick pickForms(const QString& callType, const QStringList& preChecked, QWidget* parent) = 0;
    // The page list editor over the widget's own list, which it changes in
    // place; it sends its own event when closed with "Close".
    virtual void editPagesList(const WidgetAddress& target, const SharedList& list, QWidget* parent) = 0;
    // The binding text of a channel picked for the widget under the binding
    // rules, or none.
    virtual std::optional<QString> pickChannelBinding(const WidgetRecordPtr& widget, QWidget* parent) = 0;
    // The name of an aliased channel picked for the widget, or none.
    virtual std::optional<QString> pickAliasedChannel(const WidgetRecordPtr& widget, QWidget* parent) = 0;
    // The images, text, channels or range dialog; it sends its own events.
    virtual void editList(const ListDialogAsk& ask, QWidget* parent) = 0;
};

struct PropertyEditorSeams {
    std::shared_ptr<ImageFilePicker> imageFiles;
    std::shared_ptr<ColorPicker> colors;
    std::shared_ptr<PropertyDialogs> dialogs;
};
