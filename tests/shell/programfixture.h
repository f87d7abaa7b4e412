#pragma once

// The running program for tests that go through its menu, panels and
// palette as a user would.

#include "rootappsupport.h"

#include "designer/formcontentlist.h"
#include "designer/propertiespanel.h"
#include "designer/propertytextfield.h"

#include "model/widgetrecords.h"
#include "project/projectfiles.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The running program over a new project in a folder of its own; forms come
// from the menu, widgets as the palette adds them, edits through the panels.
class Program {
public:
    Program()
    {
        scriptNewProject(root, dir, &m_name);
        auto& seams = root.seams();
        // New forms of the type asked for too.
        seams.askNewForm = [this] { return std::optional<NewFormChoice>(NewFormChoice{m_name, m_type}); };
        seams.confirmDeleteForm = [this](const QString& name, const QStringList& forms) {
            question = deleteFormQuestion(name, forms);
            return true;
        };
        page().resize(1200, 900);
        page().show();
        page().menu()->item({"File", "New", "Project"})->trigger();
        settle();
    }

    MainPage& page() { return root.mainPage(); }
    DesignerStore& store() { return *root.vars().designerStore; }
    DesignerContext& designer() { return root.vars().designer; }
    QTabWidget* tabs() { return page().formTabs(); }
    FormContentList* contentList() { return page().findChild<FormContentList*>(); }
    PropertiesPanel* panel() { return page().findChild<PropertiesPanel*>(); }
    QString front() { return designer().projectSession->currentFormName; }

    void settle() { ::settle(root); }
    void newForm(const QString& name, FormType type = FormType::only)
    {
        m_name = name;
        m_type = type;
        page().menu()->item({"File", "New", "Form"})->trigger();
        settle();
    }
    // What a palette entry adds to the form in front.
    int add(WidgetType kind)
    {
        auto record = createWidgetRecord(kind);
        if (record->isStateful())
            store().add(AddStatefulWidgetEvent{record});
        else
            store().add(AddWidgetEvent{record});
        settle();
        return record->id().value_or(-1);
    }
    // Setting a form up, as its own panel would.
    void set(const QString& form, int id, const QString& key, const PropertyValue& value)
    {
        store().add(SetWidgetPropertyEvent{key, value, {form, id}});
        settle();
    }
    void closeTab(const QString& title)
    {
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->tabText(i) == title)
                emit tabs()->tabCloseRequested(i);
        settle();
    }
    // A tap on the content list row of a widget of the form it shows.
    void tapRow(int id)
    {
        const auto& rows = contentList()->rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].widgetId == id)
                contentList()->tapRow(int(i));
        settle();
    }
    // Types into the property's field of the panel and presses Enter.
    void type(const QString& key, const QString& text)
    {
        auto* field = panel()->findChild<PropertyTextField*>(QStringLiteral("value:") + key);
        ASSERT_TRUE(field) << key.toStdString();
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    QPushButton* valueButton(const QString& key)
    {
        return panel()->findChild<QPushButton*>(QStringLiteral("value:") + key);
    }
    // Save UI, then the project as the file holds it.
    ProjectRecord saved()
    {
        page().menu()->item({"File", "Save UI"})->trigger();
        settle();
        auto read = readProjectFile(dir.path() + "/Plant.proj");
        EXPECT_TRUE(read.ok()) << read.error().toStdString();
        return read.ok() ? std::move(*read) : ProjectRecord{};
    }

    QTemporaryDir dir;
    RootApp root{std::make_unique<NoLauncher>()};
    QString question;

private:
    QString m_name;
    FormType m_type = FormType::only;
};
