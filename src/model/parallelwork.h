#pragma once

#include <cstddef>
#include <functional>

// The number of threads worth giving to count independent items: every core
// for many, one for few.
int parallelThreads(size_t count, int limit = 0);

// Runs work(i) for every i in [0, count) on up to threads threads, the calling
// one among them, and returns when every item is done. Items must not depend
// on each other. Helpers come from a pool of this module's own, so a caller on
// any thread (a pool's included) never waits on work that cannot start. An
// exception from an item ends no other; the one of the lowest index is
// rethrown here.
void forEachInParallel(size_t count, int threads, const std::function<void(size_t)>& work);
