#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <memory>

// The one way tests reach a bookkeeping service: the local stand-in (brinvale-devservice),
// started as a child process on a free loopback port with its test hooks, and stopped when
// this object goes. Tests that share one process call reset() between them.
class ServiceProcess
{
public:
    ServiceProcess();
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
    void advanceClock(qint64 seconds);
    void setMailAvailable(bool available);
    // mode: "drop", "error500", "garbled" or "delay" (with delayMs), each after the request was
    // carried out; or "unavailable": 503 with nothing carried out.
    void armFault(const QByteArray &method, const QString &path, const QString &mode,
                  int delayMs = 0);

    // The path of the service executable this build made.
    [[nodiscard]] static QString executable();

private:
    void hook(const QByteArray &method, const QString &path, const QByteArray &body = "{}");

    std::unique_ptr<QProcess> m_process;
    QUrl m_baseUrl;
};
