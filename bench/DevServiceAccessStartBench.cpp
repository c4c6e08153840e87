// Starts of the access-code flow (POST v1/auth/access/start, purpose "reset", which needs no
// sign-in) for made-up addresses, to `brinvale-devservice --test-hooks` (which keeps mail in
// memory). `BM_AccessStarts`: 50,000 and 150,000 of them, one after the other on one connection
// (the starts of 100,000 addresses are kept); reported: the time per start over all of them
// (`start_us`) and over the last 1,000 (`last_start_us`), how many the service took (`started`) and
// refused with 429 (`refused`), and its resident memory before the first (`idle_MB`, VmRSS), at its
// peak (`peak_MB`, VmHWM) and after the last (`settled_MB`, VmRSS). `BM_MemberResetBesideFlood`: 5
// members with a password each reset it (start, the code from the mail, verify, complete with a new
// password), one after the other, against a quiet service or while 4 clients on connections of
// their own start resets for new made-up addresses without pause, from the moment 12,000 of those
// were answered; reported: the time of each member's whole reset (`reset_median_ms`,
// `reset_max_ms`), how many members' starts were refused with 429 (`memberRefused`) and how many
// resets did not complete (`memberFailed`), and the others' starts answered while the members'
// lasted (`floodStarts`) and refused (`floodRefused`). `BM_StartTimesByAccount`: with mail written
// to files (`--mail-dir`), 80 pairs of a member's address and a made-up one, each started 5 times,
// the two in turn (which first drawn each time) on one connection; reported: the median time of a
// member's start and of a made-up address's (`member_us`, `stranger_us`) and in how many pairs the
// member's five took longer than the made-up address's
// (`memberSlower`, of 80: about 40 when the times tell nothing). `BM_ThreadTimesByAccount`: the
// same 80 pairs, each start followed by a pause in which its letter is written; for each of the
// service's threads, the processor time it ran for the five starts of each address
// (/proc/PID/task/TID/schedstat, in nanoseconds, as any local user may read it), and reported per
// thread: the area under the curve (`auc_<n>`, thread n in the order /proc lists them, the serving
// thread first) of telling the member's address by that time: the chance that a member's five
// took the thread longer than a made-up address's, 0.5 when the times tell nothing.
#include "BenchHarness.h"
#include "PostFlood.h"
#include "support/LoopbackSocket.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kLast = 1000;

double megabytes(const char *field, const QProcess &process)
{
    return double(Bench::statusKilobytes(field, QString::number(process.processId()))) / 1024;
}

void BM_AccessStarts(benchmark::State &state)
{
    const int starts = int(state.range(0));
    QProcess process;
    const QUrl url = Bench::startService(process, Bench::testHookArguments());
    const int fd = url.isValid() ? loopbackSocket(quint16(url.port())) : -1;
    if (fd < 0) {
        state.SkipWithError("the service did not start");
        Bench::stopService(process);
        return;
    }
    state.counters["idle_MB"] = megabytes("VmRSS:", process);
    for (auto _ : state) {
        int started = 0;
        int refused = 0;
        QElapsedTimer all;
        QElapsedTimer last;
        all.start();
        for (int i = 0; i < starts; ++i) {
            if (i == starts - kLast)
                last.start();
            const int status = Bench::postOn(
                fd, "v1/auth/access/start",
                "{\"email\":\"reset" + QByteArray::number(i)
                    + "@example.com\",\"invitationCode\":\"\",\"purpose\":\"reset\","
                      "\"locale\":\"en-US\"}");
            started += status == 200;
            refused += status == 429;
            if (status != 200 && status != 429) {
                state.SkipWithError("a start failed");
                break;
            }
        }
        state.counters["start_us"] = double(all.nsecsElapsed()) / 1e3 / starts;
        state.counters["last_start_us"]
            = last.isValid() ? double(last.nsecsElapsed()) / 1e3 / kLast : 0;
        state.counters["started"] = started;
        state.counters["refused"] = refused;
    }
    state.counters["peak_MB"] = megabytes("VmHWM:", process);
    state.counters["settled_MB"] = megabytes("VmRSS:", process);
    ::close(fd);
    Bench::stopService(process);
}
BENCHMARK(BM_AccessStarts)
    ->ArgName("starts")
    ->Arg(50'000)
    ->Arg(150'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

constexpr int kMembers = 5;
constexpr int kFloodClients = 4;
constexpr int kFloodBefore = 12'000;

QByteArray resetStart(const QString &email)
{
    return QJsonDocument(QJsonObject{ { "email", email },
                                      { "invitationCode", "" },
                                      { "purpose", "reset" },
                                      { "locale", "en-US" } })
        .toJson(QJsonDocument::Compact);
}

// A request to the service, waited for; the answer's object, its status to `status`.
QString memberEmail(int member)
{
    return QStringLiteral("member%1@example.com").arg(member);
}

// The member's whole reset; false when a step failed, with `refused` set when the start was 429.
bool resetPassword(QNetworkAccessManager &manager, const QUrl &service, int member, int round,
                   bool *refused)
{
    const QString email = memberEmail(member);
    int status = 0;
    QNetworkRequest start(service.resolved(QUrl(QStringLiteral("/v1/auth/access/start"))));
    start.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QString challenge
        = QJsonDocument::fromJson(Bench::exchange(manager, start, resetStart(email), &status))
              .object()
              .value("challengeID")
              .toString();
    *refused = status == 429;
    if (status != 200)
        return false;
    const QJsonObject mail = Bench::exchangeJson(
        manager, service,
        QStringLiteral("/_test/mail?email=") + QString::fromLatin1(QUrl::toPercentEncoding(email)),
        std::nullopt, &status);
    if (status != 200)
        return false;
    const QJsonObject verified = Bench::exchangeJson(
        manager, service, QStringLiteral("/v1/auth/access/verify"),
        QJsonObject{ { "challengeID", challenge }, { "code", mail.value("code") } }, &status);
    if (status != 200)
        return false;
    (void)Bench::exchangeJson(
        manager, service, QStringLiteral("/v1/auth/access/complete"),
        QJsonObject{ { "challengeID", challenge },
                     { "ticket", verified.value("ticket") },
                     { "name", "" },
                     { "password", QStringLiteral("new password %1").arg(round) },
                     { "locale", "en-US" } },
        &status);
    return status == 200;
}

void BM_MemberResetBesideFlood(benchmark::State &state)
{
    const bool flooded = state.range(0) != 0;
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<QUrl> url
        = Bench::startServiceFor(state, process, Bench::testHookArguments());
    if (!url)
        return;
    // The members: each with a company of their own, approved.
    for (int member = 0; member < kMembers; ++member) {
        if (!Bench::companyMember(manager, *url, memberEmail(member).toLatin1())) {
            state.SkipWithError("a member could not be made");
            Bench::stopService(process);
            return;
        }
    }

    int round = 0;
    for (auto _ : state) {
        // Each client starts a reset for a new made-up address once its last is answered.
        Bench::PostFlood flood(quint16(url->port()), flooded ? kFloodClients : 0,
                               "v1/auth/access/start", [](int client, int n) {
                                   return resetStart(
                                       QStringLiteral("flood%1-%2@example.com").arg(client).arg(n));
                               });
        flood.waitForAnswers(flooded ? kFloodBefore : 0);
        const int answeredBefore = flood.answered();
        const int refusedBefore = flood.refused();
        std::vector<double> resetMs;
        int memberRefused = 0;
        int memberFailed = 0;
        for (int member = 0; member < kMembers; ++member) {
            QElapsedTimer timer;
            timer.start();
            bool refused = false;
            memberFailed += !resetPassword(manager, *url, member, round, &refused);
            resetMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            memberRefused += refused;
        }
        const int floodStarts = flood.answered() - answeredBefore;
        const int floodRefused = flood.refused() - refusedBefore;
        flood.stop();
        ++round;
        Bench::reportMedianAndMax(state, "reset", resetMs);
        state.counters["memberRefused"] = memberRefused;
        state.counters["memberFailed"] = memberFailed;
        state.counters["floodStarts"] = floodStarts;
        state.counters["floodRefused"] = floodRefused;
    }
    Bench::stopService(process);
}
BENCHMARK(BM_MemberResetBesideFlood)->ArgName("flood")->Apply(Bench::onceEachWay);

constexpr int kPairs = 80;
constexpr int kStartsEach = 5;
constexpr int kFirstTimedMember = 100;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The service with mail written to files in `mail`, and the members whose starts are timed;
// nothing when either fails (the benchmark is then marked as skipped with its reason).
std::optional<QUrl> startWithTimedMembers(benchmark::State &state, QProcess &process,
                                          QNetworkAccessManager &manager, const QTemporaryDir &mail)
{
    const std::optional<QUrl> url = Bench::startServiceFor(
        state, process,
        Bench::testHookArguments(
            { QStringLiteral("--mail-dir"), mail.filePath(QStringLiteral("mail")) }));
    if (!url)
        return std::nullopt;
    for (int pair = 0; pair < kPairs; ++pair) {
        if (!Bench::companyMember(manager, *url,
                                  memberEmail(kFirstTimedMember + pair).toLatin1())) {
            state.SkipWithError("a member could not be made");
            Bench::stopService(process);
            return std::nullopt;
        }
    }
    return url;
}

// What a start's time tells of the address, with mail written to files.
void BM_StartTimesByAccount(benchmark::State &state)
{
    QTemporaryDir mail;
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<QUrl> url = startWithTimedMembers(state, process, manager, mail);
    if (!url)
        return;
    const int fd = loopbackSocket(quint16(url->port()));
    for (auto _ : state) {
        std::vector<double> memberUs;
        std::vector<double> strangerUs;
        int memberSlower = 0;
        bool failed = false;
        for (int pair = 0; pair < kPairs && !failed; ++pair) {
            double memberSum = 0;
            double strangerSum = 0;
            // In turn, which first drawn anew each time, so that neither stands always right
            // after the other, and whatever else the machine does weighs on both alike.
            for (int n = 0; n < kStartsEach && !failed; ++n) {
                const bool memberFirst = QRandomGenerator::global()->bounded(2) == 0;
                for (const bool member : { memberFirst, !memberFirst }) {
                    const QString email = member
                        ? memberEmail(kFirstTimedMember + pair)
                        : QStringLiteral("stranger%1@example.com").arg(pair);
                    QElapsedTimer timer;
                    timer.start();
                    failed = failed
                        || Bench::postOn(fd, "v1/auth/access/start", resetStart(email)) != 200;
                    const double us = double(timer.nsecsElapsed()) / 1e3;
                    (member ? memberUs : strangerUs).push_back(us);
                    (member ? memberSum : strangerSum) += us;
                }
            }
            memberSlower += memberSum > strangerSum;
        }
        if (failed) {
            state.SkipWithError("a start failed");
            break;
        }
        state.counters["member_us"] = median(memberUs);
        state.counters["stranger_us"] = median(strangerUs);
        state.counters["memberSlower"] = memberSlower;
    }
    ::close(fd);
    Bench::stopService(process);
}
BENCHMARK(BM_StartTimesByAccount)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each thread of process `pid` with the nanoseconds it has run, in the order /proc lists them.
std::vector<std::pair<QString, qint64>> threadRunTimes(qint64 pid)
{
    std::vector<std::pair<QString, qint64>> times;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            times.emplace_back(tid, schedstat.readAll().split(' ').value(0).toLongLong());
    }
    return times;
}

// What each thread's processor time tells of the address a start was for.
void BM_ThreadTimesByAccount(benchmark::State &state)
{
    QTemporaryDir mail;
    QProcess process;
    QNetworkAccessManager manager;
    const std::optional<QUrl> url = startWithTimedMembers(state, process, manager, mail);
    if (!url)
        return;
    const int fd = loopbackSocket(quint16(url->port()));
    for (auto _ : state) {
        // Per thread, per pair: the member's five starts' time and the made-up address's.
        std::map<QString, std::vector<std::pair<qint64, qint64>>> byThread;
        bool failed = false;
        for (int pair = 0; pair < kPairs && !failed; ++pair) {
            std::map<QString, std::pair<qint64, qint64>> sums;
            for (int n = 0; n < kStartsEach && !failed; ++n) {
                const bool memberFirst = QRandomGenerator::global()->bounded(2) == 0;
                for (const bool member : { memberFirst, !memberFirst }) {
                    const QString email = member
                        ? memberEmail(kFirstTimedMember + pair)
                        : QStringLiteral("stranger%1@example.com").arg(pair);
                    const auto before = threadRunTimes(process.processId());
                    failed = failed
                        || Bench::postOn(fd, "v1/auth/access/start", resetStart(email)) != 200;
                    // Its letter is written after the answer, within a few milliseconds.
                    QThread::msleep(20);
                    for (const auto &[tid, ran] : threadRunTimes(process.processId())) {
                        const auto was
                            = std::ranges::find(before, tid, &std::pair<QString, qint64>::first);
                        const qint64 spent = was == before.end() ? ran : ran - was->second;
                        (member ? sums[tid].first : sums[tid].second) += spent;
                    }
                }
            }
            for (const auto &[tid, both] : sums)
                byThread[tid].push_back(both);
        }
        if (failed) {
            state.SkipWithError("a start failed");
            break;
        }
        int index = 0;
        for (const auto &[tid, pairs] : byThread) {
            double wins = 0;
            for (const auto &[member, stranger] : pairs) {
                for (const auto &[otherMember, otherStranger] : pairs) {
                    (void)otherMember;
                    wins += member > otherStranger ? 1.0 : member == otherStranger ? 0.5 : 0.0;
                }
            }
            state.counters["auc_" + std::to_string(index++)]
                = wins / double(pairs.size() * pairs.size());
        }
    }
    ::close(fd);
    Bench::stopService(process);
}
BENCHMARK(BM_ThreadTimesByAccount)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
