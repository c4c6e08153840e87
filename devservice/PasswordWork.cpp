#include "PasswordWork.h"

#include <QThreadPool>

#include <algorithm>

PasswordTask PasswordTask::hash(const QString &password)
{
    return PasswordTask{ password, false, std::nullopt };
}

PasswordTask PasswordTask::checkAgainst(const QString &password,
                                        std::optional<Secrets::PasswordHash> stored)
{
    return PasswordTask{ password, true, std::move(stored) };
}

PasswordWork::PasswordWork(QObject *parent)
    : QObject(parent), m_pool(std::make_unique<QThreadPool>())
{
    m_pool->setMaxThreadCount(kWorkers);
}

PasswordWork::~PasswordWork()
{
    m_queues.clear();
    m_turns.clear();
    // A worker posts its outcome to this object before it ends; once they have all ended, the
    // posted outcomes go with this object, unread.
    m_pool->waitForDone();
}

void PasswordWork::run(const QObject *owner, PasswordTask task, Done done, Dropped dropped)
{
    auto queue = m_queues.find(owner);
    if (queue == m_queues.end()) {
        queue = m_queues.emplace(owner, Queue{}).first;
        if (owner)
            queue->second.watch
                = connect(owner, &QObject::destroyed, this, [this, owner] { ownerGone(owner); });
        m_turns.push_back(owner);
    }
    queue->second.jobs.push_back(Job{ std::move(task), std::move(done), std::move(dropped) });
    ++m_waiting;
    startWaiting();
}

void PasswordWork::setHeld(bool held)
{
    m_held = held;
    if (!held)
        m_released = 0;
    startWaiting();
}

void PasswordWork::release(int count)
{
    if (!m_held)
        return;
    m_released += std::max(count, 0);
    startWaiting();
}

PasswordOutcome PasswordWork::perform(const PasswordTask &task)
{
    PasswordOutcome outcome;
    if (!task.check) {
        outcome.hash = Secrets::hashPassword(task.password);
        return outcome;
    }
    // Made once, by the first check that needs it; it matches no password anybody knows. A user
    // made without a password (the sample company's people) is checked against it too, at the
    // same cost as anybody else.
    static const Secrets::PasswordHash decoy = Secrets::hashPassword(Secrets::randomToken());
    const bool stored
        = task.stored && !task.stored->salt.isEmpty() && !task.stored->digest.isEmpty();
    const bool matches = Secrets::verifyPassword(stored ? *task.stored : decoy, task.password);
    outcome.matches = stored && matches;
    return outcome;
}

void PasswordWork::startWaiting()
{
    while ((!m_held || m_released > 0) && int(m_running.size()) < kWorkers && !m_turns.empty()) {
        // The connection whose turn it is gives one task and, with more waiting, goes to the back.
        const QObject *owner = m_turns.front();
        m_turns.pop_front();
        const auto queue = m_queues.find(owner);
        Job next = std::move(queue->second.jobs.front());
        queue->second.jobs.pop_front();
        --m_waiting;
        if (queue->second.jobs.empty()) {
            disconnect(queue->second.watch);
            m_queues.erase(queue);
        } else {
            m_turns.push_back(owner);
        }
        if (m_held)
            --m_released;
        const quint64 id = m_nextID++;
        m_running.emplace(id, std::move(next.done));
        // The worker gets the task alone, its own copy; what is done with the outcome stays on
        // this thread.
        m_pool->start([this, id, task = std::move(next.task)] {
            const PasswordOutcome outcome = perform(task);
            QMetaObject::invokeMethod(
                this, [this, id, outcome] { finished(id, outcome); }, Qt::QueuedConnection);
        });
    }
}

void PasswordWork::ownerGone(const QObject *owner)
{
    const auto queue = m_queues.find(owner);
    if (queue == m_queues.end())
        return;
    std::deque<Job> jobs = std::move(queue->second.jobs);
    m_queues.erase(queue);
    m_turns.erase(std::find(m_turns.begin(), m_turns.end(), owner));
    m_waiting -= qsizetype(jobs.size());
    for (Job &job : jobs) {
        if (job.dropped)
            job.dropped();
    }
}

void PasswordWork::finished(quint64 id, const PasswordOutcome &outcome)
{
    const auto found = m_running.find(id);
    Done done = std::move(found->second);
    m_running.erase(found);
    // What `done` queues next (the connection's next request) takes its turn after the
    // connections already waiting.
    startWaiting();
    done(outcome);
}
