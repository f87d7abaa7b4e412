/*
 * Reads and deflates bundle files on a thread pool, keeping about twice the thread count of jobs
 * ahead of the consumer. The constructor makes one promise and one future per request. take(index)
 * submits more work and then blocks on that index's future.
 */
#include "bundlejobs.h"

#include "bundlesource.h"

#include <QThread>

#include <algorithm>

BundleJobs::BundleJobs(std::vector<BundleRequest> requests)
    : m_requests(std::move(requests)), m_promises(m_requests.size())
{
    const int threads = std::max(1, QThread::idealThreadCount());
    m_pool.setMaxThreadCount(threads);
    m_ahead = size_t(threads) * 2;
    m_futures.reserve(m_promises.size());
    for (auto& promise : m_promises)
        m_futures.push_back(promise.get_future());
    submitUpTo(m_ahead);
}

BundleJobs::~BundleJobs()
{
    // Drops queued jobs that have not started and waits for running ones, before the requests and
    // promises they use are destroyed.
    m_pool.clear();
    m_pool.waitForDone();
}

void BundleJobs::submitUpTo(size_t end)
{
    for (; m_submitted < std::min(end, m_requests.size()); ++m_submitted) {
        const size_t index = m_submitted;
        m_pool.start([this, index] {
            const BundleRequest& request = m_requests[index];
            try {
                const auto bytes = BundleSource::read(request.path, request.extensions);
                if (!bytes)
                    return m_promises[index].set_value(Result<DeflatedEntry>::failure(bytes.error()));
                m_promises[index].set_value(
                    DeflatedEntry::deflate(*bytes, DeflatedEntry::levelFor(request.path, *bytes)));
            } catch (...) {
                m_promises[index].set_exception(std::current_exception());
            }
        });
    }
}

Result<DeflatedEntry> BundleJobs::take(size_t index)
{
    // For example, with 4 threads m_ahead is 8, so take(0) makes sure jobs 0 through 8 have been
    // submitted.
    submitUpTo(index + 1 + m_ahead);
    return m_futures[index].get();
}
