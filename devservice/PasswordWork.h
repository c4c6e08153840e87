#pragma once

#include "Secrets.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class QThreadPool;

// What a request asks of a password: a new one hashed, or one checked against a stored hash.
// A check without a stored hash (an unknown address) runs against a decoy of the same cost, so
// that the answer's time does not tell who exists.
struct PasswordTask
{
    QString password;
    bool check = false;
    std::optional<Secrets::PasswordHash> stored; // for a check

    [[nodiscard]] static PasswordTask hash(const QString &password);
    [[nodiscard]] static PasswordTask checkAgainst(const QString &password,
                                                   std::optional<Secrets::PasswordHash> stored);
};

struct PasswordOutcome
{
    bool matches = false; // a check: the password is the stored one
    Secrets::PasswordHash hash; // a hash: the new password's
};

// A request that needs a password hashed or checked before it can be answered: `task` runs on
// PasswordWork's threads, then `finish` runs on the service's thread with the outcome. Whatever
// other requests changed meanwhile (the user gone, the password reset, the ticket used, the
// limit reached), `finish` checks again before it changes anything; it returns the answer or
// throws the refusal, as a request carried out at once does. When the task is dropped unrun (its
// connection went while it waited), `abandon`, if set, undoes what the first step began instead.
template <class T> struct PasswordStep
{
    PasswordTask task;
    std::function<T(const PasswordOutcome &)> finish;
    std::function<void()> abandon = {};
};

// The one way the service hashes or checks a password. A hash costs about a tenth of a second
// of a core, so it runs on worker threads while the service's thread answers other requests.
//
// The work is shared by connection, not by arrival: each connection (the `owner` of its tasks)
// has a queue of its own, and the workers take the next task from the connections in turn, one
// task from each. A connection carries out its next request only once the one before is
// answered, so it has at most one task waiting or running, and a task waits for at most one task
// of each other connection, however many sign-ins those send one after the other. Nothing is
// refused for want of room: what waits is bounded by the open connections, and the tasks of a
// connection that goes while they wait are dropped.
class PasswordWork : public QObject
{
public:
    static constexpr int kWorkers = 2;
    using Done = std::function<void(const PasswordOutcome &)>;
    using Dropped = std::function<void()>;

    explicit PasswordWork(QObject *parent = nullptr);
    // Waits for the tasks running on the workers; their outcomes and the tasks still waiting are
    // dropped, without a call to either callback.
    ~PasswordWork() override;

    // Queues `task` behind the other tasks of `owner` (the connection the request came on);
    // `done` is called on this object's thread with the outcome. Once the task has started it is
    // carried out whatever becomes of `owner`; when `owner` is destroyed before, the task is
    // dropped and `dropped` (if set) is called instead of `done`.
    void run(const QObject *owner, PasswordTask task, Done done, Dropped dropped = {});
    // While held, no task starts unless let go by release(): they wait (for tests that need a
    // password task to stay under way, or tasks to run one at a time).
    void setHeld(bool held);
    // While held, lets `count` more tasks start, each in its turn.
    void release(int count);

    // Tasks waiting to start, over all connections.
    [[nodiscard]] qsizetype waiting() const { return m_waiting; }

    // Carries a task out on the calling thread: what the workers run.
    [[nodiscard]] static PasswordOutcome perform(const PasswordTask &task);

private:
    struct Job
    {
        PasswordTask task;
        Done done;
        Dropped dropped;
    };
    struct Queue
    {
        std::deque<Job> jobs;
        QMetaObject::Connection watch; // the owner's destruction
    };
    void startWaiting();
    void ownerGone(const QObject *owner);
    void finished(quint64 id, const PasswordOutcome &outcome);

    std::unique_ptr<QThreadPool> m_pool;
    std::unordered_map<const QObject *, Queue> m_queues; // the connections with tasks waiting
    std::deque<const QObject *> m_turns; // those connections, the next to have a task started first
    qsizetype m_waiting = 0;
    std::unordered_map<quint64, Done> m_running; // by task id
    quint64 m_nextID = 1;
    bool m_held = false;
    int m_released = 0;
};
