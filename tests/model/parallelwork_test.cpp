#include "model/parallelwork.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(ParallelWork, EveryItemRunsOnce)
{
    for (size_t count : {0, 1, 2, 7, 1000}) {
        for (int threads : {1, 3, 8}) {
            std::vector<std::atomic<int>> runs(count);
            forEachInParallel(count, threads, [&](size_t i) { ++runs[i]; });
            for (size_t i = 0; i < count; ++i)
                ASSERT_EQ(runs[i], 1) << "item " << i << " of " << count << " on " << threads;
        }
    }
}

TEST(ParallelWork, TheLowestFailureIsRethrownAfterEveryOtherItem)
{
    std::atomic<int> ran{0};
    try {
        forEachInParallel(50, 4, [&](size_t i) {
            ++ran;
            if (i == 31 || i == 17 || i == 44)
                throw std::runtime_error(std::to_string(i));
        });
        FAIL() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "17");
    }
    EXPECT_EQ(ran, 50);
}

TEST(ParallelWork, ItemsShareTheCoresAndMayRunMoreWork)
{
    if (QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "one core";
    std::mutex mutex;
    std::condition_variable taken;
    std::set<std::thread::id> threads;
    std::atomic<int> inner{0};
    // Each item waits for a second thread to take one, however late a busy
    // machine starts the helpers; the time only ends a run where none ever comes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    forEachInParallel(16, 4, [&](size_t) {
        // Inside an item, more parallel work: it ends even when every helper is busy.
        forEachInParallel(8, 4, [&](size_t) { ++inner; });
        std::unique_lock lock(mutex);
        threads.insert(std::this_thread::get_id());
        taken.notify_all();
        taken.wait_until(lock, giveUp, [&] { return threads.size() > 1; });
    });
    EXPECT_EQ(inner, 16 * 8);
    EXPECT_GT(threads.size(), 1u);
}

TEST(ParallelWork, ThreadsFollowTheItemsAndTheLimit)
{
    EXPECT_EQ(parallelThreads(0), 1);
    EXPECT_EQ(parallelThreads(1), 1);
    EXPECT_EQ(parallelThreads(1000, 1), 1);
    EXPECT_EQ(parallelThreads(1000), std::max(1, QThread::idealThreadCount()));
    EXPECT_LE(parallelThreads(2), 2);
}
