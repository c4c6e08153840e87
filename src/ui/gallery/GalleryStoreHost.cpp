/*
 * Gives gallery screens a store that shows a supplied snapshot, with its texts lengthened if a
 * longest-text scope is living at that moment. Both classes build the store the same way and
 * differ in ownership: the host keeps it as a member and deletes its content first, while the
 * sheet variant hands it to the finished sheet.
 */
#include "gallery/GalleryStoreHost.h"

#include "gallery/GallerySamples.h"
#include "service/SessionCredentialStore.h"
#include "store/LedgerStore.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Nothing is ever read or saved: the gallery's stores stay signed out.
class NoGallerySession : public SessionCredentialStore
{
public:
    std::optional<SavedSession> read(const QString &) override { return std::nullopt; }
    void save(const SavedSession &, const QString &) override { }
    void remove(const QString &) override { }
};

std::unique_ptr<LedgerStore> galleryStore(const QUrl &address, QSettings &settings,
                                          const QString &locale,
                                          const std::optional<LedgerSnapshot> &snapshot)
{
    auto store
        = std::make_unique<LedgerStore>(address, settings, std::make_unique<NoGallerySession>());
    store->setAppLanguage(locale);
    if (snapshot) {
        // Lengthening edits in place, so it works on a copy. The scope is read only here; one
        // opened after construction has no effect on this store.
        LedgerSnapshot shown = *snapshot;
        if (const auto breaks = GalleryLongest::active())
            GalleryLongest::lengthen(shown, *breaks);
        store->showPreview(shown);
    }
    return store;
}

} // namespace

// Relies on the declaration order of folder, settings, store: each needs the one before it, and
// they are destroyed in reverse.
GalleryStoreHost::GalleryStoreHost(const QString &locale,
                                   const std::optional<LedgerSnapshot> &snapshot)
    : m_settings(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
      m_store(
          galleryStore(QUrl(QStringLiteral("http://127.0.0.1:9")), m_settings, locale, snapshot))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

GalleryStoreHost::~GalleryStoreHost()
{
    // Everything that observes the store goes first.
    const QObjectList observers = children();
    // The base destructor would delete the children only after the members, store included, were
    // gone.
    qDeleteAll(observers);
}

void GalleryStoreHost::setContent(QWidget *content)
{
    layout()->addWidget(content);
}

void GalleryStoreHost::setSheet(QWidget *sheet)
{
    sheet->setWindowFlags(Qt::Widget);
    setContent(sheet);
}

GallerySheetStore::GallerySheetStore(const QString &locale,
                                     const std::optional<LedgerSnapshot> &snapshot,
                                     const QUrl &address)
    : m_settings(std::make_unique<QSettings>(
        QDir::temp().filePath(QStringLiteral("brinvale-gallery-%1.ini")
                                  .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))),
        QSettings::IniFormat)),
      m_store(galleryStore(address, *m_settings, locale, snapshot))
{
    const QString file = m_settings->fileName();
    // `destroyed` comes after the settings' own destructor has written pending changes, so the
    // file is not recreated. The name is captured beforehand for the same reason.
    QObject::connect(m_settings.get(), &QObject::destroyed, [file] { QFile::remove(file); });
}

GallerySheetStore::~GallerySheetStore() = default;

std::unique_ptr<QWidget> GallerySheetStore::adoptedBy(std::unique_ptr<QWidget> screen)
{
    // Qt deletes children in the order they were added, so call this once the screen is fully
    // built. Afterwards `store()` and `settings()` must not be used.
    m_store.release()->setParent(screen.get());
    m_settings.release()->setParent(screen.get());
    return screen;
}
