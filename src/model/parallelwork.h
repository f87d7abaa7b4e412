#pragma once

#include "consolelog.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

// Work of less than about this many bytes of a file is done sooner on one
// thread than helpers start.
constexpr long long parallelWorkBytes = 256 << 10;

// The number of threads worth giving to count independent items: every core
// for many, one for few.
int parallelThreads(size_t count, int limit = 0);

// Runs work(i) for every i in [0, count) on up to threads threads, the calling
// one among them, and returns when every item is done. Items must not depend
// on each other. Helpers come from a pool of this module's own, and the
// caller never waits on a helper that has not begun, so a call from inside
// an item ends too. An exception from an item ends no other; the one of the
// lowest index is rethrown here.
void forEachInParallel(size_t count, int threads, const std::function<void(size_t)>& work);

// Makes every item (make(i) gives its value) on up to threads threads, then
// hands them to take(i, value) one after the other in order, as a loop on one
// thread would: each item's trace lines come out just before it is taken, and
// what an item threw is thrown at its place. An item whose value stops(value)
// is the last one taken; of the items after it, none is begun from then on.
template <class Make, class Take, class Stops>
void makeInOrder(size_t count, int threads, Make make, Take take, Stops stops)
{
    using Value = decltype(make(size_t(0)));
    struct Item {
        std::optional<Value> value;
        std::exception_ptr thrown;
        QStringList lines;
    };
    std::vector<Item> items(count);
    std::atomic<size_t> stop{count};
    forEachInParallel(count, threads, [&](size_t i) {
        if (i > stop)
            return;
        Item& item = items[i];
        std::optional<ConsoleLogCapture> capture;
        if (threads > 1) // on one thread the lines are in order as they come
            capture.emplace();
        try {
            item.value.emplace(make(i));
        } catch (...) {
            item.thrown = std::current_exception();
        }
        if (capture)
            item.lines = capture->take();
        if (item.thrown || stops(*item.value)) {
            size_t seen = stop;
            while (i < seen && !stop.compare_exchange_weak(seen, i)) {
            }
        }
    });
    for (size_t i = 0; i < count; ++i) {
        Item& item = items[i];
        for (const QString& line : item.lines)
            consoleLog(line);
        if (item.thrown)
            std::rethrow_exception(item.thrown);
        const bool last = stops(*item.value);
        take(i, std::move(*item.value));
        if (last)
            return;
    }
}
