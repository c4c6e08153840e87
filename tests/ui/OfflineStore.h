#pragma once

#include "support/StoreTesting.h"

#include "store/LedgerStore.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A store no service stands behind (its address is a closed local port), with its preferences in
// a temporary settings file and its session in memory: every send fails, and what the store holds
// is whatever snapshot the test gives it.
class OfflineStore
{
public:
    explicit OfflineStore(const QString &locale = QStringLiteral("en-US"))
        : m_settings(m_folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat),
          m_store(QUrl(QStringLiteral("http://127.0.0.1:9")), m_settings,
                  std::make_unique<MemoryCredentialStore>(
                      std::make_shared<MemoryCredentialStore::State>()))
    {
        m_store.setAppLanguage(locale);
    }

    // Signed out, showing `preview` as the sample company is shown.
    explicit OfflineStore(const std::optional<LedgerSnapshot> &preview,
                          const QString &locale = QStringLiteral("en-US"))
        : OfflineStore(locale)
    {
        m_store.showPreview(preview);
    }

    LedgerStore &operator*() { return m_store; }
    const LedgerStore &operator*() const { return m_store; }
    LedgerStore *operator->() { return &m_store; }
    const LedgerStore *operator->() const { return &m_store; }
    QSettings &settings() { return m_settings; }

private:
    QTemporaryDir m_folder;
    QSettings m_settings;
    LedgerStore m_store;
};

// A test over an offline store whose snapshot is set as a sign-in sets it.
class OfflineStoreTest : public ::testing::Test
{
protected:
    void setSnapshot(std::optional<LedgerSnapshot> snapshot)
    {
        LedgerStoreTestAccess::setSnapshot(*m_store, std::move(snapshot));
    }
    [[nodiscard]] LedgerSnapshot snapshot() const { return *m_store->snapshot(); }
    LedgerStore &store() { return *m_store; }

    OfflineStore m_store;
};
