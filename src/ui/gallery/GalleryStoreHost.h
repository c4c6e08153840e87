#pragma once

#include "model/LedgerSnapshot.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class LedgerStore;

// A gallery screen that needs a store: a signed-out store of its own in the screen's language,
// showing a snapshot that no service sent (none: the store shows no company), and the screen's
// content filling the host. Whatever the host holds goes before the store it observes.
class GalleryStoreHost : public QWidget
{
public:
    GalleryStoreHost(const QString &locale, const std::optional<LedgerSnapshot> &snapshot);
    ~GalleryStoreHost() override;

    [[nodiscard]] LedgerStore &store() { return *m_store; }
    [[nodiscard]] QSettings &settings() { return m_settings; }
    void setContent(QWidget *content);
    // Lays a sheet, made as a window of its own, into the screen at the size it asks for.
    void setSheet(QWidget *sheet);

private:
    QTemporaryDir m_folder;
    QSettings m_settings;
    std::unique_ptr<LedgerStore> m_store;
};

// The same store for a screen that is a sheet itself, as its window shows it: made before the
// sheet it is given to, then adopted by the sheet so that it outlives everything the sheet holds.
class GallerySheetStore
{
public:
    explicit GallerySheetStore(const QString &locale,
                               const std::optional<LedgerSnapshot> &snapshot = std::nullopt,
                               const QUrl &address = QUrl(QStringLiteral("http://127.0.0.1:9")));
    ~GallerySheetStore();

    [[nodiscard]] LedgerStore &store() const { return *m_store; }
    [[nodiscard]] QSettings &settings() const { return *m_settings; }
    // Hands the store and its settings to `screen`, after the screen's own children.
    [[nodiscard]] std::unique_ptr<QWidget> adoptedBy(std::unique_ptr<QWidget> screen);

private:
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<LedgerStore> m_store;
};
