#include "service/SessionKeychain.h"

#include "model/JsonCodec.h"
#include "service/APIError.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QEventLoop>

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

struct JobDeleter
{
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};
template <class J> using JobPtr = std::unique_ptr<J, JobDeleter>;

template <class J> JobPtr<J> makeJob(const QString &server)
{
    JobPtr<J> job(new J(SessionKeychain::kServiceName));
    job->setAutoDelete(false);
    // Never a plain-text file: without a Secret Service the session stays in memory only.
    job->setInsecureFallback(false);
    job->setKey(server);
    return job;
}

APIError unavailable()
{
    return APIError(0, SessionCredentialStore::kUnavailableCode);
}

// Job::start() only queues the job, so finished() cannot be emitted before the caller listens.
void runBlocking(QKeychain::Job *job)
{
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
}

QCoro::Task<void> runAsync(QKeychain::Job *job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

// Whether the desktop offers a Secret Service at all: one running on the session bus, or one
// the bus starts on demand. Without one nothing can ever have been saved, so a failed read or
// delete means "no entry" rather than a failure; the check runs only after a call failed.
bool secretServicePresent()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString name = QStringLiteral("org.freedesktop.secrets");
    if (bus.interface()->isServiceRegistered(name))
        return true;
    const QDBusReply<QStringList> startable = bus.interface()->activatableServiceNames();
    return startable.isValid() && startable.value().contains(name);
}

bool noSecretService(const QKeychain::Job &job)
{
    return job.error() == QKeychain::NoBackendAvailable || !secretServicePresent();
}

std::optional<SavedSession> readOutcome(const QKeychain::ReadPasswordJob &job)
{
    if (job.error() == QKeychain::EntryNotFound)
        return std::nullopt;
    if (job.error() != QKeychain::NoError) {
        if (noSecretService(job))
            return std::nullopt;
        throw unavailable();
    }
    try {
        return Json::decode<SavedSession>(job.binaryData());
    } catch (const Json::DecodeError &) {
        throw unavailable(); // the entry stays as it is
    }
}

void writeOutcome(const QKeychain::Job &job)
{
    if (job.error() != QKeychain::NoError)
        throw unavailable();
}

void deleteOutcome(const QKeychain::Job &job)
{
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
        return;
    if (!noSecretService(job))
        throw unavailable();
}

} // namespace

std::optional<SavedSession> SessionKeychain::read(const QString &server)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(server);
    runBlocking(job.get());
    return readOutcome(*job);
}

void SessionKeychain::save(const SavedSession &session, const QString &server)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(server);
    job->setBinaryData(Json::encode(session));
    runBlocking(job.get());
    writeOutcome(*job);
}

void SessionKeychain::remove(const QString &server)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(server);
    runBlocking(job.get());
    deleteOutcome(*job);
}

QCoro::Task<std::optional<SavedSession>> SessionKeychain::readSession(QString server)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(server);
    co_await runAsync(job.get());
    co_return readOutcome(*job);
}

QCoro::Task<void> SessionKeychain::saveSession(SavedSession session, QString server)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(server);
    job->setBinaryData(Json::encode(session));
    co_await runAsync(job.get());
    writeOutcome(*job);
}

QCoro::Task<void> SessionKeychain::deleteSession(QString server)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(server);
    co_await runAsync(job.get());
    deleteOutcome(*job);
}
