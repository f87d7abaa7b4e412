#pragma once

#include "deflatedentry.h"

#include "model/result.h"

#include <QStringList>
#include <QThreadPool>

#include <future>
#include <vector>

// One file a bundle is to carry, in the bundle's order.
struct BundleRequest {
    QString kind; // "image", "sound", "project" ... as the messages name it
    QString path;
    QStringList extensions;
};

// Reads and deflates the requested files on a pool of one thread per core,
// a bounded number of files ahead of the writer, so that the memory held
// stays a few files whatever the project's size; the writer takes them back
// in order. Each file is read once.
class BundleJobs {
public:
    explicit BundleJobs(std::vector<BundleRequest> requests);
    // Waits for the jobs still running.
    ~BundleJobs();
    BundleJobs(const BundleJobs&) = delete;
    BundleJobs& operator=(const BundleJobs&) = delete;

    size_t size() const { return m_requests.size(); }
    const BundleRequest& request(size_t index) const { return m_requests[index]; }
    // The entry of request index, or why its file cannot be read; waits for
    // it. Taken once each, in order.
    Result<DeflatedEntry> take(size_t index);

private:
    void submitUpTo(size_t end);

    std::vector<BundleRequest> m_requests;
    std::vector<std::promise<Result<DeflatedEntry>>> m_promises;
    std::vector<std::future<Result<DeflatedEntry>>> m_futures;
    size_t m_submitted = 0;
    size_t m_ahead = 0;
    QThreadPool m_pool; // last: destroyed (and waited for) first
};
