#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <string>

// The one way tests reach a bookkeeping service: the local stand-in (brinvale-devservice),
// started as a child process on a free loopback port with its test hooks, and stopped when
// this object goes. Tests that share one process call reset() between them.
class ServiceProcess
{
public:
    // `extraArguments` go to the service after the usual ones (e.g. "--idle-timeout-ms").
    explicit ServiceProcess(const QStringList &extraArguments = {});
    // Stops the service with SIGTERM; a service that does not end cleanly (a sanitizer report
    // in an instrumented build, a crash) fails the test with what it wrote to its error output.
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess &) = delete;
    ServiceProcess &operator=(const ServiceProcess &) = delete;

    // False when the service could not be started; the failure is reported to the test.
    [[nodiscard]] bool isRunning() const { return m_baseUrl.isValid(); }
    // "http://127.0.0.1:PORT", without a trailing slash.
    [[nodiscard]] QUrl baseUrl() const { return m_baseUrl; }

    // Test hooks.
    void reset();
    // The last access code mailed to an address, or an empty text.
    [[nodiscard]] QString lastAccessCode(const QString &email);
    void decideApplication(const QString &applicationID, bool approve);
    // Keeps the account of `email` under `stored`, unchecked, as a service that took such an
    // address before it was refused would have kept it.
    void storeOlderAddress(const QString &email, const QString &stored);
    void advanceClock(qint64 seconds);
    void setMailAvailable(bool available);
    // While held, no password is hashed or checked: requests that need one wait. A reset lets
    // them go.
    void holdPasswordWork(bool held);
    // Holds the password work and lets `count` more of its tasks start, each in its turn.
    void releasePasswordWork(int count);
    // mode: "drop", "error500", "garbled", "delay" (with delayMs) or "reset", each after the
    // request was carried out; or "unavailable": 503 with nothing carried out.
    void armFault(const QByteArray &method, const QString &path, const QString &mode,
                  int delayMs = 0);
    // How many requests with this method and path reached the service since the last reset.
    [[nodiscard]] int requestCount(const QByteArray &method, const QString &path);
    // The process id of the running service.
    [[nodiscard]] qint64 processId() const { return m_process->processId(); }
    // Stops the service as the destructor does; true when it ended cleanly with exit code 0.
    bool stop();

    // What the service wrote to its error output; all of it once it has stopped.
    [[nodiscard]] QByteArray errorOutput() { return m_process->readAllStandardError(); }

    // The path of the service executable this build made.
    [[nodiscard]] static QString executable();

private:
    // Why the service gave no usable first line: how it ended and what it wrote to its error
    // output.
    [[nodiscard]] std::string whyItDidNotStart();
    void hook(const QByteArray &method, const QString &path, const QByteArray &body = "{}");

    std::unique_ptr<QProcess> m_process;
    QUrl m_baseUrl;
};
