// The local service seeded with a large sample company, and a store session that keeps nothing,
// for benchmarks that drive a real store against it.
#pragma once

#include "BenchHarness.h"
#include "service/SessionCredentialStore.h"
#include "store/LedgerStore.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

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

// The service with a large sample company, running for the life of this object, and settings in
// a folder of their own for the stores that talk to it. `url` is invalid when it did not start.
struct LargeCompany
{
    QProcess process;
    QUrl url;
    QTemporaryDir folder;
    QSettings settings;

    LargeCompany(qint64 entries, int waitMs)
        : url(startLargeService(process, entries, waitMs)),
          settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
    {
    }
    ~LargeCompany() { stopService(process); }
    LargeCompany(const LargeCompany &) = delete;
    LargeCompany &operator=(const LargeCompany &) = delete;

    // A store of this service that signs in afresh each time, in English.
    std::unique_ptr<LedgerStore> newStore()
    {
        auto store
            = std::make_unique<LedgerStore>(url, settings, std::make_unique<NoSavedSession>());
        store->setAppLanguage(QStringLiteral("en-US"));
        return store;
    }
};

} // namespace Bench
