// The local service seeded with a large sample company, and a store session that keeps nothing,
// for benchmarks that drive a real store against it.
#pragma once

#include "BenchHarness.h"
#include "service/SessionCredentialStore.h"

#include <QProcess>
#include <QUrl>

namespace Bench {

// A credential store that never remembers a session, so a benchmark signs in afresh each time.
class NoSavedSession : public SessionCredentialStore
{
public:
    std::optional<SavedSession> read(const QString &) override { return std::nullopt; }
    void save(const SavedSession &, const QString &) override { }
    void remove(const QString &) override { }
};

// Starts the service with a sample company carrying `entries` generated transactions on a free
// port; an invalid URL when it did not start. Seeding takes a while before the address is printed.
inline QUrl startLargeService(QProcess &process, qint64 entries, int waitMs)
{
    return startService(process,
                        { QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--test-hooks"), QStringLiteral("--seed-large"),
                          QString::number(entries) },
                        waitMs);
}

} // namespace Bench
