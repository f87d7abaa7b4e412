#pragma once

#include "designer/designerstore.h"
#include "designer/formtabbody.h"
#include "designer/formview.h"
#include "designer/layerframe.h"

#include "model/consolelog.h"
#include "model/widgetrecords.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

// An open project whose tabs get real canvases; synthetic mouse events go to
// the widget under the point, which keeps them until release, as a real
// pointer grab does.
class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setConsoleLogSink([this](const QString& line) { log << line; });
        context.projectSession = newProjectSession(QStringLiteral("/nowhere/Demo"), ProjectRatio{});
        store = std::make_unique<DesignerStore>(context);
        FormTabBody::installFactory(*store, context);
        store->subscribe(&subscriber, [this](const auto& s) { states.push_back(s); });
    }
    void TearDown() override
    {
        for (const auto& tab : context.openFormTabs->tabs())
            if (tab && tab->content)
                delete tab->content;
        setConsoleLogSink({});
    }

    void run(DesignerEvent event)
    {
        store->add(std::move(event));
        store->flush();
    }
    void flush() { store->flush(); }

    FormView* openForm(const QString& name)
    {
        run(AddFormEvent{initFormTab(name), FormType::only});
        return canvasOf(name);
    }
    FormView* canvasOf(const QString& name) const
    {
        auto index = context.openFormTabs->indexOfTitle(name);
        auto tab = context.openFormTabs->at(index);
        auto* body = tab ? qobject_cast<FormTabBody*>(tab->content.data()) : nullptr;
        return body ? body->formView() : nullptr;
    }
    void selectTab(const QString& name)
    {
        context.selectedTabIndex = context.openFormTabs->indexOfTitle(name);
        run(SelectedTabChangedEvent{});
    }
    WidgetLayerPtr addWidget(WidgetType kind)
    {
        auto record = createWidgetRecord(kind);
        if (record->isStateful())
            run(AddStatefulWidgetEvent{record});
        else
            run(AddWidgetEvent{record});
        auto form = context.currentForm();
        return form ? form->findLayer(record->id().value_or(-1)) : nullptr;
    }
    // Places a layer and lets its frame follow, as an edit would.
    void place(const WidgetLayerPtr& layer, double left, double top, double width, double height)
    {
        layer->setLeft(left);
        layer->setTop(top);
        layer->setWidth(width);
        layer->setHeight(height);
        run(SelectionChangedEvent{*context.selectedWidgets, true});
    }
    // A widget (or with 0 the form itself) of the form in front.
    WidgetAddress inFront(int id) const
    {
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
    static double number(const WidgetLayerPtr& layer, const char* key)
    {
        return layer->child()->property(QLatin1String(key)).toDouble().value_or(-99999.0);
    }

    // The pointer.
    // The press goes to the deepest widget under the point, which keeps the
    // pointer until release; what it leaves unaccepted passes to its parents.
    void press(FormView* canvas, QPointF at)
    {
        QWidget* target = canvas->childAt(at.toPoint());
        m_grabber = target ? target : canvas;
        m_canvas = canvas;
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    // A move with no button held, to whatever lies under the point.
    void hover(FormView* canvas, QPointF at)
    {
        QWidget* target = canvas->childAt(at.toPoint());
        m_grabber = target ? target : canvas;
        m_canvas = canvas;
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        m_grabber = nullptr;
    }
    void moveTo(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF at)
    {
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        m_grabber = nullptr;
    }
    void tapAt(FormView* canvas, QPointF at)
    {
        press(canvas, at);
        release(at);
    }
    // Press, then each step in turn, then release at the last point.
    void drag(FormView* canvas, QPointF from, std::initializer_list<QPointF> steps)
    {
        press(canvas, from);
        QPointF at = from;
        for (QPointF step : steps) {
            at = step;
            moveTo(at);
        }
        release(at);
    }
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        ASSERT_TRUE(m_grabber);
        const QPointF local = m_grabber->mapFrom(m_canvas, at);
        QMouseEvent event(type, local, m_grabber->mapTo(m_grabber->window(), local),
                          m_grabber->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_grabber, &event);
        flush();
    }

    DesignerContext context;
    std::unique_ptr<DesignerStore> store;
    QObject subscriber;
    std::vector<DesignerStore::StatePtr> states;
    QStringList log;
    QWidget* m_grabber = nullptr;
    FormView* m_canvas = nullptr;
};
