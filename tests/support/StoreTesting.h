#pragma once

#include "service/APIError.h"
#include "service/SessionCredentialStore.h"
#include "store/LedgerStore.h"
#include "support/RawHttp.h"
#include "support/ServiceProcess.h"
#include "support/TaskOutcome.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// A credential store in memory, for store tests that need to see or break the saved session.
// People and types the store tests name.
inline const QString kMai = QStringLiteral("mai@example.com");
inline const QString kBudi = QStringLiteral("budi@example.com");
inline const QString kPDF = QStringLiteral("application/pdf");

// The English sentence users read for a failure with this code and status.
inline QString englishMessage(const QString &code, qint64 status = 0)
{
    return APIError(status, code).friendlyMessage(QStringLiteral("en-US"));
}

// A file's bytes; empty when it cannot be read.
inline QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MemoryCredentialStore final : public SessionCredentialStore
{
public:
    struct State
    {
        QMap<QString, SavedSession> entries;
        bool failReads = false;
        bool failWrites = false;
        bool failDeletes = false;
        int writes = 0;
        int deletes = 0;
    };

    explicit MemoryCredentialStore(std::shared_ptr<State> state) : m_state(std::move(state)) { }

    std::optional<SavedSession> read(const QString &server) override;
    void save(const SavedSession &session, const QString &server) override;
    void remove(const QString &server) override;

private:
    std::shared_ptr<State> m_state;
};

// Reaches the store's private session state from tests.
class LedgerStoreTestAccess
{
public:
    static std::optional<QString> token(const LedgerStore &store) { return store.m_token; }
    // A session the service never gave: its requests go out and wait for their answer.
    static void setToken(LedgerStore &store, const QString &token) { store.m_token = token; }
    static void addTemporaryDirectory(LedgerStore &store, const QString &path)
    {
        store.m_temporaryDirectories.append(path);
    }
    static void setAttachmentCacheBytes(LedgerStore &store, qint64 bytes)
    {
        store.setAttachmentCacheBytes(bytes);
    }
    static void setSnapshot(LedgerStore &store, std::optional<LedgerSnapshot> snapshot)
    {
        store.setSnapshot(std::move(snapshot));
    }
    // Changes the held snapshot where it lies, as nothing in the client does: what a later
    // answer does to the change shows whether the store decoded that answer.
    static void editSnapshotInPlace(LedgerStore &store,
                                    const std::function<void(LedgerSnapshot &)> &edit)
    {
        edit(*store.m_snapshot);
    }
    static void takeSnapshotAnswer(LedgerStore &store, QByteArray answer)
    {
        store.takeSnapshotAnswer(std::move(answer));
    }
    static APIClient client(LedgerStore &store) { return store.client(); }
    // The store's client with other time-outs, for tests of a stalled answer.
    static void setTimeouts(LedgerStore &store, APIClient::Timeouts timeouts)
    {
        store.m_cachedClient.emplace(APIClient::validatedURL(store.m_endpoint), timeouts);
    }
    static void setIsDemo(LedgerStore &store, bool demo) { store.setIsDemo(demo); }
    // Holds the store busy as a running operation would.
    static void setBusy(LedgerStore &store, bool busy) { store.setBusy(busy); }
    static QString cacheRoot(const QString &cacheNamespace)
    {
        return LedgerStore::cacheRoot(cacheNamespace);
    }
};

std::optional<APIError> apiErrorOf(std::exception_ptr failure);

// One local service per test program and helpers to arrange its state over plain HTTP.
class StoreServiceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static ServiceProcess &service();
    static QString server() { return service().baseUrl().toString(); }
    static RawReply call(const QByteArray &method, const QString &path,
                         const std::optional<QJsonObject> &body = std::nullopt,
                         const QString &token = {});
    static QJsonObject json(const RawReply &reply);

    // Signs up with a company (password kPassword) and has it approved; returns the
    // application's id.
    static QString approvedOwner(const QString &email, const QString &companyName);
    // A token of `email` (password kPassword) taken by signing in over plain HTTP.
    static QString tokenOf(const QString &email);
    // Invites `email` into the company of `managerToken`; returns the activation code.
    static QString invite(const QString &managerToken, const QString &email,
                          const QJsonArray &permissions = {});
    // Invites `email` and has that person sign up with the code; returns the new member's id.
    static QString joinedMember(const QString &managerToken, const QString &email,
                                const QJsonArray &permissions = {});

    // A store over the test service, with an in-memory credential store.
    std::unique_ptr<LedgerStore> makeStore(const QString &address = {});

    static inline const QString kPassword = QStringLiteral("correct horse 1");

    std::shared_ptr<MemoryCredentialStore::State> m_credentials;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    std::unique_ptr<QSettings> m_settings;
};
