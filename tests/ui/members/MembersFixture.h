#pragma once

#include "support/SnapshotBuilders.h"
#include "support/StoreTesting.h"

#include "members/MemberAccessPlan.h"
#include "store/LedgerStore.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Builders for the member pages' tests, and a store that holds a snapshot without a service.
namespace MembersFixture {

inline Account reserve(const char *id, const char *purpose, const char *operatorID,
                       bool archived = false)
{
    Account a = SnapshotBuilders::account(id, { "CNY" }, {});
    if (purpose)
        a.purpose = QString::fromLatin1(purpose);
    if (operatorID)
        a.operatorMemberID = QString::fromLatin1(operatorID);
    a.archived = archived;
    return a;
}

inline Account operating(const char *id, bool archived = false)
{
    return reserve(id, "operating", nullptr, archived);
}

inline AccountGrant grant(const char *accountID, QList<QString> actions)
{
    return { QString::fromLatin1(accountID), std::move(actions) };
}

inline MemberGrantMap grantMap(std::initializer_list<std::pair<const char *, QSet<QString>>> rows)
{
    MemberGrantMap map;
    for (const auto &[id, actions] : rows)
        map.insert(QString::fromLatin1(id), actions);
    return map;
}

// A company "c1" whose signed-in member is `current`, listed with `others`.
inline LedgerSnapshot company(const Member &current, const QList<Member> &others,
                              const QList<Account> &accounts)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = QStringLiteral("c1");
    snapshot.company.name = QStringLiteral("Lotus Trading");
    snapshot.currentMember = current;
    snapshot.members = QList<Member>{ current } + others;
    snapshot.accounts = accounts;
    return snapshot;
}

} // namespace MembersFixture

// A store with no service behind it, holding whatever snapshot a test gives it.
class MembersStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings = std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("s.ini")),
                                                 QSettings::IniFormat);
        m_store
            = std::make_unique<LedgerStore>(QUrl(QStringLiteral("http://127.0.0.1:9")), *m_settings,
                                            std::make_unique<MemoryCredentialStore>(
                                                std::make_shared<MemoryCredentialStore::State>()));
        m_store->setAppLanguage(QStringLiteral("en-US"));
    }

    void hold(const LedgerSnapshot &snapshot)
    {
        LedgerStoreTestAccess::setSnapshot(*m_store, snapshot);
    }

    LedgerStore &store() { return *m_store; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<LedgerStore> m_store;
};
