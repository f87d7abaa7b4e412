#pragma once

#include <QString>

// The editor a property key gets in the properties panel.
enum class Chooser {
    textEditor,
    checkBox,
    imagePicker,
    popupPicker,
    colorPicker,
    dynamicImagesDialog,
    pagesFormNamesDialog,
    dynamicTextDialog,
    rangeDialog,
    channelBindingDialog,
    aliasedChannelBindingDialog,
    openFormDialog,
    popUpContainerBindingDialog,
    journalChannelsSelectingDialog,
    uneditableText,
};

struct PropertyEditorDescriptor {
    Chooser editorType = Chooser::uneditableText;
    bool isDigital = false;  // numeric text fields only
    bool isAnimated = false; // the gif picker
    QString callType;        // "route", "cell" or "popUp" for the form-list cells
    friend bool operator==(const PropertyEditorDescriptor&, const PropertyEditorDescriptor&) = default;
};

// Decided by the key alone; a key no group names cannot be edited.
PropertyEditorDescriptor describePropertyEditor(const QString& key);

QString chooserName(Chooser chooser);
