#pragma once

#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

// Categories and companies for the category pages' rules, which only read the snapshot and the
// member's rights: a test shows them in an OfflineStore.
namespace CategoryFixtures {

inline Category category(const char *id, const char *kind, QMap<QString, QString> names,
                         bool archived = false)
{
    Category c;
    c.id = QString::fromLatin1(id);
    c.kind = QString::fromLatin1(kind);
    c.names = std::move(names);
    c.symbol = QStringLiteral("tag");
    c.archived = archived;
    return c;
}

inline QMap<QString, QString> english(const char *name)
{
    return { { QStringLiteral("en-US"), QString::fromUtf8(name) } };
}

// An owner's company with the given categories.
inline LedgerSnapshot ownerCompany(QList<Category> categories)
{
    LedgerSnapshot s = SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner"));
    s.company.enabledLocales = { QStringLiteral("zh-CN"), QStringLiteral("en-US") };
    s.categories = std::move(categories);
    return s;
}

// A member who books entries of the given kinds on one account, and manages nothing.
inline LedgerSnapshot recorderCompany(QList<QString> kinds, QList<Category> categories)
{
    kinds.append(QStringLiteral("view"));
    LedgerSnapshot s = SnapshotBuilders::snapshot(
        SnapshotBuilders::grantedMember("m2", { AccountGrant{ QStringLiteral("a1"), kinds } }));
    s.accounts = { SnapshotBuilders::account("a1", { QStringLiteral("IDR") }, {}) };
    s.categories = std::move(categories);
    return s;
}

} // namespace CategoryFixtures
