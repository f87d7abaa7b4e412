/*
 * Test doubles for the image-file, colour and property-dialog seams. Each override appends its
 * arguments to a public list and returns an answer the test set in advance, so a test fills the
 * answer fields before the editor asks and reads the ask lists afterwards. An answer left empty
 * returns std::nullopt.
 */
#pragma once

#include "designer/propertyeditorseams.h"

// Dialogs that answer what the test put in and remember what they were asked.

struct ScriptedImageFiles : ImageFilePicker {
    std::optional<QString> answer;
    QList<QStringList> asked;
    std::optional<QString> pickImageFile(const QStringList& extensions, QWidget*) override
    {
        asked << extensions;
        return answer;
    }
};

struct ScriptedColors : ColorPicker {
    std::optional<QColor> answer;
    QList<QColor> asked;
    std::optional<QColor> pickColor(const QColor& start, QWidget*) override
    {
        asked << start;
        return answer;
    }
};

struct ScriptedDialogs : PropertyDialogs {
    std::optional<int> container;
    FormPick forms;
    QList<FormRecordPtr> containerForms;
    QList<std::pair<QString, QStringList>> formAsks;
    QList<std::pair<WidgetAddress, SharedList>> pagesListAsks;
    std::optional<QString> binding;
    std::optional<QString> aliasedName;
    QList<WidgetRecordPtr> bindingAsks;
    QList<WidgetRecordPtr> aliasedAsks;
    QList<ListDialogAsk> listAsks;
    std::optional<int> pickPopUpContainer(const FormRecordPtr& form, QWidget*) override
    {
        containerForms << form;
        return container;
    }
    FormPick pickForms(const QString& callType, const QStringList& preChecked, QWidget*) override
    {
        formAsks << std::make_pair(callType, preChecked);
        return forms;
    }
    // editPagesList and editList return nothing; they only record the target and list, or the ask,
    // they were given.
    void editPagesList(const WidgetAddress& target, const SharedList& list, QWidget*) override
    {
        pagesListAsks << std::make_pair(target, list);
    }
    std::optional<QString> pickChannelBinding(const WidgetRecordPtr& widget, QWidget*) override
    {
        bindingAsks << widget;
        return binding;
    }
    std::optional<QString> pickAliasedChannel(const WidgetRecordPtr& widget, QWidget*) override
    {
        aliasedAsks << widget;
        return aliasedName;
    }
    void editList(const ListDialogAsk& ask, QWidget*) override { listAsks << ask; }
};
