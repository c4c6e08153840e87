/*
 * Sets up a ledger store on a temporary settings file and a session store that holds nothing, then
 * applies the language and puts the snapshot in place through the preview call.
 */
#pragma once

#include "service/SessionCredentialStore.h"
#include "store/LedgerStore.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// A signed-out store showing a given snapshot, for views that only read the store.
class LedgerPreviewStore
{
public:
    explicit LedgerPreviewStore(const LedgerSnapshot &snapshot, const QString &locale = "en-US")
        : m_settings(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
          m_store(QUrl(QStringLiteral("http://127.0.0.1:9")), m_settings,
                  std::make_unique<NoSession>())
    {
        m_store.setAppLanguage(locale);
        m_store.showPreview(snapshot);
    }

    LedgerStore &store() { return m_store; }

private:
    class NoSession : public SessionCredentialStore
    {
    public:
        std::optional<SavedSession> read(const QString &) override { return std::nullopt; }
        void save(const SavedSession &, const QString &) override { }
        void remove(const QString &) override { }
    };

    // Members are built in this order: the folder first, since the settings path lies in it, then
    // the settings the store is given. They are destroyed in reverse.
    QTemporaryDir m_folder;
    QSettings m_settings;
    LedgerStore m_store;
};
