#include "parallelwork.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace {

QThreadPool& helperPool()
{
    // Never destroyed: a pool torn down among the statics at exit would wait
    // on threads the runtime may already have stopped.
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return p;
    }();
    return *pool;
}

// Shared with the helpers: one that starts after every item is taken finds
// nothing to do, and the caller does not wait for it.
struct Run {
    Run(size_t count, const std::function<void(size_t)>& work) : count(count), work(work) {}

    void takeItems()
    {
        for (size_t i = next++; i < count; i = next++) {
            std::exception_ptr thrown;
            try {
                work(i);
            } catch (...) {
                thrown = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            if (thrown && (!failure || i < failedIndex)) {
                failure = thrown;
                failedIndex = i;
            }
            if (++finished == count)
                allDone.notify_all();
        }
    }

    const size_t count;
    // Called only for items taken, all of them before the caller returns.
    const std::function<void(size_t)>& work;
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    size_t finished = 0;
    std::exception_ptr failure;
    size_t failedIndex = 0;
};

} // namespace

int parallelThreads(size_t count, int limit)
{
    int threads = std::max(1, QThread::idealThreadCount());
    if (limit > 0)
        threads = std::min(threads, limit);
    return int(std::min<size_t>(size_t(threads), std::max<size_t>(count, 1)));
}

void forEachInParallel(size_t count, int threads, const std::function<void(size_t)>& work)
{
    if (count == 0)
        return;
    const auto run = std::make_shared<Run>(count, work);
    const size_t helpers = std::min<size_t>(size_t(std::max(threads, 1) - 1), count - 1);
    try {
        for (size_t h = 0; h < helpers; ++h)
            helperPool().start([run] { run->takeItems(); });
    } catch (...) {
        // Out of memory for another helper: the ones started and this thread
        // do the work, and this thread must not leave while they use it.
    }
    run->takeItems();
    std::unique_lock lock(run->mutex);
    run->allDone.wait(lock, [&] { return run->finished == count; });
    if (run->failure)
        std::rethrow_exception(run->failure);
}
