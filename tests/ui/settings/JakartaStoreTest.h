#pragma once

#include "period/LedgerClock.h"
#include "store/LedgerStore.h"
#include "support/StoreTesting.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

// A store that reaches no service, in English, on a fixed day in Jakarta (10:00, 15 March 2026).
class JakartaStoreTest : public ::testing::Test
{
protected:
    JakartaStoreTest()
        : m_clock({ QDateTime(QDate(2026, 3, 15), QTime(10, 0), QTimeZone("Asia/Jakarta")),
                    QTimeZone("Asia/Jakarta"), std::nullopt }),
          m_settings(m_folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat),
          m_store(QUrl(QStringLiteral("http://127.0.0.1:9")), m_settings,
                  std::make_unique<MemoryCredentialStore>(
                      std::make_shared<MemoryCredentialStore::State>()))
    {
        m_store.setAppLanguage(QStringLiteral("en-US"));
    }

    LedgerClock::Override m_clock;
    QTemporaryDir m_folder;
    QSettings m_settings;
    LedgerStore m_store;
};
