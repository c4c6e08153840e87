#pragma once

#include "e2e/LocalServiceFixture.h"
#include "support/TaskOutcome.h"

#include "model/SavedSession.h"
#include "service/SessionCredentialStore.h"
#include "store/LedgerStore.h"

#include <QCoroTask>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <exception>
#include <memory>

// Saved sessions kept in memory and shared between the stores of one test, so a second store
// restores what the first one saved, as a second run of the application would.
class SharedCredentials : public SessionCredentialStore
{
public:
    explicit SharedCredentials(std::shared_ptr<QMap<QString, SavedSession>> entries)
        : m_entries(std::move(entries))
    {
    }
    std::optional<SavedSession> read(const QString &server) override
    {
        if (!m_entries->contains(server))
            return std::nullopt;
        return m_entries->value(server);
    }
    void save(const SavedSession &session, const QString &server) override
    {
        m_entries->insert(server, session);
    }
    void remove(const QString &server) override { m_entries->remove(server); }

private:
    std::shared_ptr<QMap<QString, SavedSession>> m_entries;
};

// Stores in English over the local service, with their settings in a private folder.
class ShellTest : public LocalServiceTest
{
protected:
    void SetUp() override
    {
        LocalServiceTest::SetUp();
        m_settings
            = std::make_unique<QSettings>(m_folder.filePath("settings.ini"), QSettings::IniFormat);
    }

    // A store as a new run of the application makes it, sharing this test's saved sessions.
    std::unique_ptr<LedgerStore> newStore()
    {
        auto store = std::make_unique<LedgerStore>(service()->baseUrl(), *m_settings,
                                                   std::make_unique<SharedCredentials>(m_saved));
        store->setAppLanguage(QStringLiteral("en-US"));
        return store;
    }

    // A store signed in to a fresh sample company in one identity.
    std::unique_ptr<LedgerStore> demoStore(const QString &profile)
    {
        auto store = newStore();
        const std::exception_ptr failure
            = settle(store->startDemo(QStringLiteral("en-US"), profile));
        EXPECT_FALSE(failure) << "the sample company did not start";
        EXPECT_TRUE(store->snapshot().has_value());
        return store;
    }

    // A store signed in as the owner of two approved companies, on the first; the second's id
    // goes to `second`.
    std::unique_ptr<LedgerStore> ownerOfTwoCompanies(QString &second)
    {
        auto store = newStore();
        const QString email = QStringLiteral("mai@example.com");
        const QString password = QStringLiteral("correct horse 1");
        EXPECT_FALSE(settle(store->registerAccount(QStringLiteral("Mai"), email, password,
                                                   QStringLiteral("Mai Trading"),
                                                   { QStringLiteral("ID") }, std::nullopt)));
        if (!store->pendingCompanyRegistration())
            return store;
        service()->decideApplication(store->pendingCompanyRegistration()->applicationID, true);
        EXPECT_FALSE(settle(store->login(email, password)));
        const TaskOutcome<PendingCompanyRegistration> other = waitForOutcome(
            store->createAnotherCompany(QStringLiteral("Mai Export"), QStringLiteral("r-1")));
        EXPECT_TRUE(other.value) << "the second company was not applied for";
        if (!other.value)
            return store;
        service()->decideApplication(other.value->applicationID, true);
        const TaskOutcome<CompanyChoices> choices = waitForOutcome(store->listCompanies());
        EXPECT_TRUE(choices.value) << "the company list was not read";
        if (!choices.value)
            return store;
        for (const CompanyChoice &choice : choices.value->companies) {
            if (!store->snapshot() || choice.id != store->snapshot()->company.id)
                second = choice.id;
        }
        return store;
    }

    template <class Predicate> static bool waitUntil(Predicate done, int milliseconds = 10000)
    {
        return QTest::qWaitFor(done, milliseconds);
    }

    QSettings &settings() { return *m_settings; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::shared_ptr<QMap<QString, SavedSession>> m_saved
        = std::make_shared<QMap<QString, SavedSession>>();
};
