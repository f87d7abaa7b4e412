#pragma once

// What the widget benchmarks share: synthetic pointer events and a main that
// makes the application offscreen unless a platform is chosen.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

inline void sendMouse(QWidget* target, QEvent::Type type, QPointF local, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapTo(target->window(), local), target->mapToGlobal(local), button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline int runWidgetBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
