/*
 * Shared fixture for the designer properties tests: a store over a fresh project with one open
 * form named main, a subscriber that records every emitted state, and captured console lines and
 * user messages. Helpers run and flush events, add widgets of a kind with the add event their
 * record needs, ask for a widget's properties and count recorded states by type. run flushes right
 * after adding, so each call's states are in place before the next check; tests acting through
 * widgets call flush themselves.
 */
#pragma once

#include "designer/designerstore.h"

#include "model/consolelog.h"
#include "model/messagesink.h"
#include "model/widgetrecords.h"

#include <QObject>
#include <gtest/gtest.h>

// Keeps every message shown to the user, in order, for tests to compare.
struct RecordingSink : MessageSink {
    QStringList messages;
    void showMessage(const QString& text) override { messages << text; }
};

// A store over an open project whose form "main" is open, selected and
// current in the form editor; records states, messages and console lines.
class PropertiesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Console lines are captured from before the project is made; TearDown clears the sink so
        // it does not outlive the fixture.
        setConsoleLogSink([this](const QString& line) { log << line; });
        context.projectSession = newProjectSession(QStringLiteral("/nowhere/Plant"), ProjectRatio{});
        context.currentEditor = WindowOfEditor::form;
        store = std::make_unique<DesignerStore>(context);
        store->subscribe(&subscriber, [this](const auto& s) { states.push_back(s); });
        run(AddFormEvent{initFormTab(QStringLiteral("main")), FormType::only});
        form = context.form(QStringLiteral("main"));
        // States from setting up the form are dropped, so each test starts counting from zero.
        states.clear();
    }
    void TearDown() override { setConsoleLogSink({}); }

    void run(DesignerEvent event)
    {
        store->add(std::move(event));
        store->flush();
    }
    void flush() { store->flush(); }

    WidgetRecordPtr add(WidgetType kind)
    {
        auto record = createWidgetRecord(kind);
        // Stateful records need their own add event; the others take the plain one.
        if (record->isStateful())
            run(AddStatefulWidgetEvent{record});
        else
            run(AddWidgetEvent{record});
        return record;
    }
    void showWidget(const WidgetRecordPtr& record)
    {
        // A record without an id is asked for as -1.
        run(ShowWidgetPropertiesEvent{QStringLiteral("main"), record->id().value_or(-1)});
    }
    // A widget (or with 0 the form itself) of the form in front.
    WidgetAddress inFront(int id) const
    {
        // With no session the form name is empty.
        return {context.projectSession ? context.projectSession->currentFormName : QString(), id};
    }
    template <class S> int countOf() const
    {
        int n = 0;
        for (const auto& s : states)
            n += std::holds_alternative<S>(*s) ? 1 : 0;
        return n;
    }

    DesignerContext context;
    std::unique_ptr<DesignerStore> store;
    FormRecordPtr form;
    // The subscription key handed to the store.
    QObject subscriber;
    std::vector<DesignerStore::StatePtr> states;
    QStringList log;
    RecordingSink sink;
};
