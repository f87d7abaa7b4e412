/*
 * Base fixture for DesignerStore tests. SetUp sends console lines into log, opens a project
 * session, builds the store over the context and records every emitted state. run adds one event
 * and flushes it, so its effects can be checked on the next line. The add and select helpers go
 * through events, or set the context the way a tap would, and then read the result back from the
 * context. last and countOf inspect the recorded states.
 */
#pragma once

#include "designer/designerstore.h"

#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QObject>
#include <gtest/gtest.h>

// A store over a fresh context with an open project; records every state
// and every console line.
class DesignerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConsoleLogSink([this](const QString& line) { log << line; });
        context.projectSession = newProjectSession(QStringLiteral("/nowhere/Demo"), ProjectRatio{});
        store = std::make_unique<DesignerStore>(context);
        store->subscribe(&subscriber, [this](const auto& s) { states.push_back(s); });
        // subscribe hands the latest state over at once, and this clear drops it so that tests
        // count only their own emits.
        states.clear();
    }
    // The sink lambda captures this, so it is removed before the fixture goes away.
    void TearDown() override { setConsoleLogSink({}); }

    void run(DesignerEvent event)
    {
        store->add(std::move(event));
        store->flush();
    }
    // A widget (or with 0 the form itself) of the form in front.
    WidgetAddress inFront(int id) const
    {
        // With no project session the form name is empty.
        return {context.projectSession ? context.projectSession->currentFormName : QString(), id};
    }
    template <class S> const S* last() const
    {
        return states.empty() ? nullptr : std::get_if<S>(states.back().get());
    }
    template <class S> int countOf() const
    {
        int n = 0;
        for (const auto& s : states)
            n += std::holds_alternative<S>(*s) ? 1 : 0;
        return n;
    }

    FormRecordPtr addForm(const QString& name, FormType type = FormType::only)
    {
        run(AddFormEvent{initFormTab(name), type});
        return context.form(name);
    }
    WidgetLayerPtr addWidget(WidgetType kind)
    {
        // Stateful records need their own event kind, so the helper picks the event that matches
        // the record.
        auto record = createWidgetRecord(kind);
        if (record->isStateful())
            run(AddStatefulWidgetEvent{record});
        else
            run(AddWidgetEvent{record});
        // The new layer is looked up in the selected tab's form. The result is null when no tab is
        // selected, when that form is missing, or when the record has no id, which is looked up as
        // -1.
        auto form = context.form(context.selectedTab() ? context.selectedTab()->title : QString());
        return form ? form->findLayer(record->id().value_or(-1)) : nullptr;
    }
    void selectTab(int index)
    {
        context.selectedTabIndex = index;
        run(SelectedTabChangedEvent{});
    }
    // Selects the layers as a tap on each would: flag and selection entry.
    void selectOnCanvas(const FormRecordPtr& form, std::initializer_list<int> ids)
    {
        for (int id : ids) {
            form->findLayer(id)->setSelected(true);
            (*context.selectedWidgets)[id] = true;
        }
    }
    static std::vector<int> idsOf(const FormRecord& form)
    {
        std::vector<int> ids;
        for (const auto& layer : form.layers())
            ids.push_back(layer->id());
        return ids;
    }
    static double number(const WidgetRecord& record, const char* key)
    {
        // -99999 marks a property that is missing or not a number.
        return record.property(QLatin1String(key)).toDouble().value_or(-99999.0);
    }

    DesignerContext context;
    std::unique_ptr<DesignerStore> store;
    QObject subscriber;
    std::vector<DesignerStore::StatePtr> states;
    QStringList log;
};
