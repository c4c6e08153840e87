#pragma once

#include "support/StoreTesting.h"

#include <QSettings>
#include <QTemporaryDir>

// A store on an address nothing answers, with its settings in a folder of its own: for widget
// tests that hand it a snapshot and never reach a service.
struct OfflineStore
{
    QTemporaryDir folder;
    QSettings settings{ folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat };
    LedgerStore store{ QUrl(QStringLiteral("http://127.0.0.1:9")), settings,
                       std::make_unique<MemoryCredentialStore>(
                           std::make_shared<MemoryCredentialStore::State>()) };
};
