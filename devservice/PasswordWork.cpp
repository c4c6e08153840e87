#include "PasswordWork.h"

#include "ServiceError.h"

#include <QThreadPool>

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
    m_waiting.clear();
    // A worker posts its outcome to this object before it ends; once they have all ended, the
    // posted outcomes go with this object, unread.
    m_pool->waitForDone();
}

void PasswordWork::checkRoom() const
{
    if (m_running + qsizetype(m_waiting.size()) >= kMaxQueued)
        throw ServiceError::rateLimited(
            QStringLiteral("Too many sign-ins at once; try again in a moment."));
}

void PasswordWork::run(PasswordTask task, Done done)
{
    const quint64 id = m_nextID++;
    m_done.emplace(id, std::move(done));
    m_waiting.push_back(Waiting{ id, std::move(task) });
    startWaiting();
}

void PasswordWork::setHeld(bool held)
{
    m_held = held;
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
    while (!m_held && m_running < kWorkers && !m_waiting.empty()) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_running;
        // The worker gets the task alone; what is done with the outcome stays on this thread.
        m_pool->start([this, id = next.id, task = std::move(next.task)] {
            const PasswordOutcome outcome = perform(task);
            QMetaObject::invokeMethod(
                this, [this, id, outcome] { finished(id, outcome); }, Qt::QueuedConnection);
        });
    }
}

void PasswordWork::finished(quint64 id, const PasswordOutcome &outcome)
{
    --m_running;
    const auto found = m_done.find(id);
    Done done = std::move(found->second);
    m_done.erase(found);
    // Whatever `done` queues next waits behind the tasks already waiting.
    startWaiting();
    done(outcome);
}
