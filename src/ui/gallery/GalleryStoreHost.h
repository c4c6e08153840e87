#pragma once

#include "model/LedgerSnapshot.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class LedgerStore;

// A gallery screen that needs a store: a signed-out store of its own in the screen's language,
// showing a snapshot that no service sent, and the screen's content filling the host. Whatever
// the host holds goes before the store it observes.
class GalleryStoreHost : public QWidget
{
public:
    GalleryStoreHost(const QString &locale, const LedgerSnapshot &snapshot);
    ~GalleryStoreHost() override;

    [[nodiscard]] LedgerStore &store() { return *m_store; }
    void setContent(QWidget *content);

private:
    QTemporaryDir m_folder;
    QSettings m_settings;
    std::unique_ptr<LedgerStore> m_store;
};
