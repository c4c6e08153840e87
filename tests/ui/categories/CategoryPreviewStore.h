#pragma once

#include "support/SnapshotBuilders.h"
#include "support/StoreTesting.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// A signed-out store showing a snapshot no service sent, in one interface language: enough for
// the category pages' rules, which only read the snapshot and the member's rights.
class CategoryPreviewStore
{
public:
    explicit CategoryPreviewStore(const std::optional<LedgerSnapshot> &snapshot,
                                  const QString &locale = QStringLiteral("en-US"))
        : m_settings(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
          m_store(
              std::make_unique<LedgerStore>(QUrl(QStringLiteral("http://127.0.0.1:9")), m_settings,
                                            std::make_unique<MemoryCredentialStore>(
                                                std::make_shared<MemoryCredentialStore::State>())))
    {
        m_store->setAppLanguage(locale);
        m_store->showPreview(snapshot);
    }

    LedgerStore &operator*() { return *m_store; }
    LedgerStore *operator->() { return m_store.get(); }
    void show(const std::optional<LedgerSnapshot> &snapshot) { m_store->showPreview(snapshot); }

private:
    QTemporaryDir m_folder;
    QSettings m_settings;
    std::unique_ptr<LedgerStore> m_store;
};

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
