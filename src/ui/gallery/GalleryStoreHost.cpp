#include "gallery/GalleryStoreHost.h"

#include "service/SessionCredentialStore.h"
#include "store/LedgerStore.h"

#include <QVBoxLayout>

namespace {

// Nothing is ever read or saved: the host's store stays signed out.
class NoGallerySession : public SessionCredentialStore
{
public:
    std::optional<SavedSession> read(const QString &) override { return std::nullopt; }
    void save(const SavedSession &, const QString &) override { }
    void remove(const QString &) override { }
};

} // namespace

GalleryStoreHost::GalleryStoreHost(const QString &locale, const LedgerSnapshot &snapshot)
    : m_settings(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
      m_store(std::make_unique<LedgerStore>(QUrl(QStringLiteral("http://127.0.0.1:9")), m_settings,
                                            std::make_unique<NoGallerySession>()))
{
    m_store->setAppLanguage(locale);
    m_store->showPreview(snapshot);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

GalleryStoreHost::~GalleryStoreHost()
{
    // Everything that observes the store goes first.
    const QObjectList observers = children();
    qDeleteAll(observers);
}

void GalleryStoreHost::setContent(QWidget *content)
{
    layout()->addWidget(content);
}
