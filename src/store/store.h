#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

// Queued event/state store. add() only queues; each event is handled later on
// the event loop, one per turn, in order. Every emit is a new state object and
// reaches every subscriber; a new subscriber first gets the latest state.
class StoreBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Runs queued events until none is left (for tests and for shutdown).
    void flush()
    {
        while (runOne()) {
        }
    }
    bool hasPending() const { return pendingCount() > 0; }
    quint64 emitCount() const { return m_emitCount; }

protected:
    virtual bool runOne() = 0;
    virtual size_t pendingCount() const = 0;
    void schedule()
    {
        QMetaObject::invokeMethod(
            this, [this] { step(); }, Qt::QueuedConnection);
    }
    void step()
    {
        if (runOne() && hasPending())
            schedule();
    }
    quint64 m_emitCount = 0;
};

template <class Event, class State> class Store : public StoreBase {
public:
    using StatePtr = std::shared_ptr<const State>;
    using Reaction = std::function<void(const StatePtr&)>;

    explicit Store(StatePtr initial, QObject* parent = nullptr)
        : StoreBase(parent), m_latest(std::move(initial))
    {
    }

    void add(Event event)
    {
        m_queue.push_back(std::move(event));
        if (m_queue.size() == 1 && !m_running)
            schedule();
    }

    const StatePtr& latest() const { return m_latest; }

    // The reaction runs at once with the latest state, then on every emit until
    // the context object is destroyed.
    void subscribe(QObject* context, Reaction reaction)
    {
        m_subscribers.push_back({QPointer<QObject>(context), reaction});
        if (m_latest)
            reaction(m_latest);
    }

protected:
    void emitState(StatePtr state)
    {
        m_latest = std::move(state);
        ++m_emitCount;
        const auto snapshot = m_latest;
        // Subscribers may subscribe or die while being told; work on a copy.
        auto subscribers = m_subscribers;
        for (auto& s : subscribers) {
            if (s.context)
                s.reaction(snapshot);
        }
        std::erase_if(m_subscribers, [](const Subscriber& s) { return s.context.isNull(); });
    }
    template <class S, class... Args> void emitNew(Args&&... args)
    {
        emitState(std::make_shared<const S>(std::forward<Args>(args)...));
    }

    virtual void dispatch(Event& event) = 0;

private:
    struct Subscriber {
        QPointer<QObject> context;
        Reaction reaction;
    };

    bool runOne() override
    {
        if (m_queue.empty() || m_running)
            return false;
        Event event = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = true;
        dispatch(event);
        m_running = false;
        return true;
    }
    size_t pendingCount() const override { return m_queue.size(); }

    std::deque<Event> m_queue;
    std::vector<Subscriber> m_subscribers;
    StatePtr m_latest;
    bool m_running = false;
};
