#pragma once

#include "Secrets.h"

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
// throws the refusal, as a request carried out at once does.
template <class T> struct PasswordStep
{
    PasswordTask task;
    std::function<T(const PasswordOutcome &)> finish;
};

// The one way the service hashes or checks a password. A hash costs about a tenth of a second
// of a core, so it runs on worker threads while the service's thread answers other requests.
// At most kMaxQueued tasks are running or waiting at once: a request past that is refused at
// once (429 rate_limited, as the client shows a sign-in limit) rather than queued without bound,
// which would let a flood of sign-ins delay every later one for as long as it lasts.
class PasswordWork : public QObject
{
public:
    static constexpr int kWorkers = 2;
    static constexpr int kMaxQueued = 16;
    using Done = std::function<void(const PasswordOutcome &)>;

    explicit PasswordWork(QObject *parent = nullptr);
    // Waits for the tasks running on the workers; their outcomes and the tasks still waiting are
    // dropped.
    ~PasswordWork() override;

    // Throws rate_limited when kMaxQueued tasks are running or waiting. A request calls it
    // before it changes anything, and hands its task to run() in the same turn of the event
    // loop, so the room it saw is still there.
    void checkRoom() const;
    // Queues `task`; `done` is called on this object's thread with the outcome.
    void run(PasswordTask task, Done done);
    // While held, no task starts: they wait, and count against kMaxQueued (for tests that need
    // a password task to stay under way).
    void setHeld(bool held);

    // Carries a task out on the calling thread: what the workers run.
    [[nodiscard]] static PasswordOutcome perform(const PasswordTask &task);

private:
    struct Waiting
    {
        quint64 id;
        PasswordTask task;
    };
    void startWaiting();
    void finished(quint64 id, const PasswordOutcome &outcome);

    std::unique_ptr<QThreadPool> m_pool;
    std::deque<Waiting> m_waiting;
    std::unordered_map<quint64, Done> m_done; // by task id, running or waiting
    int m_running = 0;
    quint64 m_nextID = 1;
    bool m_held = false;
};
