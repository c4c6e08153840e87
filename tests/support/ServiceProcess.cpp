/*
 * Starts the bookkeeping service as a child process, learns its address from the first line it
 * prints, and steers it over plain HTTP. The constructor either ends with m_baseUrl set or records
 * a test failure and leaves it empty, which is what isRunning() reads. Calls that change the
 * service's state go through hook(), which fails the test on any status but 200; calls that read
 * an answer use rawRequest() and treat a bad status in their own way. stop() ends the child and
 * judges how it exited, and the destructor uses it when the child still runs.
 */
#include "support/ServiceProcess.h"

#include "support/RawHttp.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

// Empty when the build defines no service path; the constructor turns that into a test failure
// before it starts anything.
QString ServiceProcess::executable()
{
#ifdef BRINVALE_DEVSERVICE
    return QStringLiteral(BRINVALE_DEVSERVICE);
#else
    return {};
#endif
}

ServiceProcess::ServiceProcess(const QStringList &extraArguments)
    : m_process(std::make_unique<QProcess>())
{
    if (executable().isEmpty()) {
        ADD_FAILURE() << "this build has no brinvale-devservice";
        return;
    }
    m_process->setProgram(executable());
    // Port 0 lets the system pick a free port, so the real one is known only from the line read
    // below.
    m_process->setArguments(
        QStringList{ QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--test-hooks") }
        + extraArguments);
    // Kept apart so that error output cannot mix into the first line parsed below, and can still
    // be read on its own for a failure message.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // The service must not outlive a test program that crashes.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process->start();
    // Generous: an instrumented build on a busy machine starts slowly.
    constexpr int kStartMs = 30000;
    if (!m_process->waitForStarted(kStartMs)) {
        ADD_FAILURE() << "brinvale-devservice did not start: "
                      << m_process->errorString().toStdString();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    QByteArray line;
    // The line may come in pieces, so they are gathered until a newline. Pending bytes are looked
    // at before the process state: what a service wrote just before it ended is still read.
    while (!line.contains('\n') && timer.elapsed() < kStartMs) {
        // A service that ended (an argument refused) says no more.
        if (m_process->bytesAvailable() == 0 && m_process->state() == QProcess::NotRunning)
            break;
        // Each wait gets only what is left of the 30 seconds: after 29,990 ms it waits 10 ms at
        // most. The floor of 0 matters because a negative time-out would mean waiting without end.
        if (m_process->bytesAvailable() == 0)
            m_process->waitForReadyRead(int(std::max<qint64>(kStartMs - timer.elapsed(), 0)));
        line += m_process->readAll();
    }
    const QByteArray prefix = "listening on ";
    // Only a finished line counts. Without a newline indexOf() gives -1, left() then gives an
    // empty array and the prefix check fails, so half an address is never taken for a whole one.
    line = line.left(line.indexOf('\n')).trimmed();
    if (!line.startsWith(prefix)) {
        ADD_FAILURE() << "unexpected first line from brinvale-devservice: \"" << line.toStdString()
                      << "\"; " << whyItDidNotStart();
        return;
    }
    m_baseUrl = QUrl(QString::fromLatin1(line.mid(prefix.size())));
}

std::string ServiceProcess::whyItDidNotStart()
{
    // A service that is still running after its first line went wrong is of no use: it is
    // stopped, so that all it wrote to its error output can be read.
    std::string how;
    // The exit status and code mean something only for a process that has ended, so the running
    // case is handled first.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
        how = "it was stopped after saying nothing usable";
    } else if (m_process->exitStatus() == QProcess::CrashExit) {
        how = "it crashed";
    } else {
        how = "it ended with exit code " + std::to_string(m_process->exitCode());
    }
    // Reading takes the text out of the process's buffer: errorOutput() will not return it a
    // second time.
    const QByteArray errors = m_process->readAllStandardError().trimmed();
    return how
        + (errors.isEmpty() ? std::string(", writing nothing to its error output")
                            : ", writing to its error output:\n" + errors.toStdString());
}

// A child that never started, was already stopped, or was killed by whyItDidNotStart() is not
// running here, so it adds no second failure.
ServiceProcess::~ServiceProcess()
{
    if (m_process->state() != QProcess::NotRunning)
        stop();
}

// False also when nothing was running, so a second call returns false even after a clean stop.
bool ServiceProcess::stop()
{
    if (m_process->state() == QProcess::NotRunning)
        return false;
    m_process->terminate();
    // An instrumented build checks for leaks on the way out, which takes a moment.
    if (!m_process->waitForFinished(30000)) {
        // The kill keeps a hung service from outliving the test; the outcome is a failure even if
        // it then ends at once.
        m_process->kill();
        m_process->waitForFinished(5000);
        ADD_FAILURE() << "brinvale-devservice did not stop on SIGTERM";
        return false;
    }
    // The exit status is checked as well as the code, because the code is not valid after a crash.
    if (m_process->exitStatus() != QProcess::NormalExit || m_process->exitCode() != 0) {
        ADD_FAILURE() << "brinvale-devservice ended with exit code " << m_process->exitCode()
                      << ":\n"
                      << m_process->readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// The failure is recorded but not fatal and nothing is returned, so the test goes on after a
// refused hook.
void ServiceProcess::hook(const QByteArray &method, const QString &path, const QByteArray &body)
{
    const RawReply reply = rawRequest(m_baseUrl, method, path, body);
    if (reply.status != 200)
        ADD_FAILURE() << "test hook " << path.toStdString() << " answered " << reply.status << ": "
                      << reply.body.toStdString();
}

void ServiceProcess::reset()
{
    hook("POST", QStringLiteral("_test/reset"));
}

QString ServiceProcess::lastAccessCode(const QString &email)
{
    const RawReply reply = rawRequest(m_baseUrl, "GET",
                                      QStringLiteral("_test/mail?email=")
                                          + QString::fromLatin1(QUrl::toPercentEncoding(email)));
    if (reply.status != 200)
        return {};
    return QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("code")).toString();
}

void ServiceProcess::decideApplication(const QString &applicationID, bool approve)
{
    // For the id "a1" and true the path is _test/applications/a1/approve. The id is put in as it
    // stands, without encoding.
    hook("POST",
         QStringLiteral("_test/applications/%1/%2")
             .arg(applicationID, approve ? QStringLiteral("approve") : QStringLiteral("reject")));
}

void ServiceProcess::storeOlderAddress(const QString &email, const QString &stored)
{
    // Built as a JSON object rather than pasted text, so quotes or backslashes in either address
    // are escaped.
    hook("POST", QStringLiteral("_test/stored-address"),
         QJsonDocument(QJsonObject{ { QStringLiteral("email"), email },
                                    { QStringLiteral("stored"), stored } })
             .toJson(QJsonDocument::Compact));
}

void ServiceProcess::advanceClock(qint64 seconds)
{
    hook("POST", QStringLiteral("_test/clock"),
         QStringLiteral("{\"advanceSeconds\":%1}").arg(seconds).toUtf8());
}

void ServiceProcess::setMailAvailable(bool available)
{
    hook("POST", QStringLiteral("_test/mail"),
         available ? QByteArrayLiteral("{\"available\":true}")
                   : QByteArrayLiteral("{\"available\":false}"));
}

void ServiceProcess::holdPasswordWork(bool held)
{
    hook("POST", QStringLiteral("_test/passwords"),
         held ? QByteArrayLiteral("{\"held\":true}") : QByteArrayLiteral("{\"held\":false}"));
}

void ServiceProcess::releasePasswordWork(int count)
{
    // "held" is sent as true here too, so this call also starts a hold when none was set. A count
    // of 2 sends {"held":true,"release":2}.
    hook("POST", QStringLiteral("_test/passwords"),
         QStringLiteral("{\"held\":true,\"release\":%1}").arg(count).toUtf8());
}

int ServiceProcess::requestCount(const QByteArray &method, const QString &path)
{
    const RawReply reply = rawRequest(
        m_baseUrl, "GET",
        QStringLiteral("_test/requests?method=%1&path=%2")
            .arg(QString::fromLatin1(method), QString::fromLatin1(QUrl::toPercentEncoding(path))));
    // -1 stands for no usable count, be it a bad status or an answer without a number, so 0 means
    // that no such request was counted.
    if (reply.status != 200) {
        ADD_FAILURE() << "the request count answered " << reply.status;
        return -1;
    }
    return QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("count")).toInt(-1);
}

void ServiceProcess::armFault(const QByteArray &method, const QString &path, const QString &mode,
                              int delayMs)
{
    // delayMs is sent with every mode, as 0 unless the caller gives one.
    QJsonObject fault{ { QStringLiteral("method"), QString::fromLatin1(method) },
                       { QStringLiteral("path"), path },
                       { QStringLiteral("mode"), mode },
                       { QStringLiteral("delayMs"), delayMs } };
    hook("POST", QStringLiteral("_test/faults"),
         QJsonDocument(fault).toJson(QJsonDocument::Compact));
}
