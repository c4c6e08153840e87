// The shell's screens in the gallery: the window while restoring and signed out, the workspace
// with each page list (a viewer of the company, a member who records on their own accounts, an
// owner with the capital area), the ledger's record detail beside and over the list, and the
// sample-company identity chooser.
#include "foundation/LedgerError.h"
#include "gallery/GalleryRegistry.h"
#include "service/APIError.h"
#include "service/SessionCredentialStore.h"
#include "shell/RootView.h"
#include "shell/SessionAlertBox.h"
#include "shell/WorkspaceView.h"
#include "signin/DemoIdentitySelection.h"
#include "store/LedgerStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Nothing is ever saved: the gallery's stores start signed out.
class NoSavedSession : public SessionCredentialStore
{
public:
    std::optional<SavedSession> read(const QString &) override { return std::nullopt; }
    void save(const SavedSession &, const QString &) override { }
    void remove(const QString &) override { }
};

// A screen with a signed-out store of its own in the gallery's language. The screen's widgets
// go before the store they observe.
class StoreHost : public QWidget
{
public:
    explicit StoreHost(const QString &locale)
        : m_settings(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat),
          m_store(std::make_unique<LedgerStore>(QUrl(QStringLiteral("http://127.0.0.1:9")),
                                                m_settings, std::make_unique<NoSavedSession>()))
    {
        m_store->setAppLanguage(locale);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    ~StoreHost() override { qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly)); }

    LedgerStore &store() { return *m_store; }
    QSettings &settings() { return m_settings; }
    void setContent(QWidget *content) { layout()->addWidget(content); }

private:
    QTemporaryDir m_folder;
    QSettings m_settings;
    std::unique_ptr<LedgerStore> m_store;
};

Member member(const char *role, std::optional<QList<QString>> permissions,
              std::optional<QList<AccountGrant>> grants = std::nullopt)
{
    Member m;
    m.id = QStringLiteral("m1");
    m.userID = QStringLiteral("u1");
    m.name = QStringLiteral("Dewi Lestari");
    m.email = QStringLiteral("dewi@example.com");
    m.role = QLatin1String(role);
    m.active = true;
    m.accountIDs = { QStringLiteral("a1"), QStringLiteral("a2") };
    m.permissions = std::move(permissions);
    m.accountGrants = std::move(grants);
    return m;
}

LedgerSnapshot company(Member current, std::optional<FinancialSettings> settings)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = QStringLiteral("c1");
    snapshot.company.name = QStringLiteral("PT Sinar Nusantara");
    snapshot.currentMember = current;
    snapshot.members = { current };
    Account operating;
    operating.id = QStringLiteral("a1");
    operating.name = QStringLiteral("Kas Operasional");
    operating.currencies = { QStringLiteral("IDR") };
    operating.balances = { { QStringLiteral("IDR"), 125000000 } };
    Account reserve = operating;
    reserve.id = QStringLiteral("a2");
    reserve.name = QStringLiteral("Dana Karyawan");
    snapshot.accounts = { operating, reserve };
    LedgerTransaction expense;
    expense.id = QStringLiteral("t1");
    expense.kind = QStringLiteral("expense");
    expense.date = QStringLiteral("2026-12-01");
    expense.createdAt = QStringLiteral("2026-12-01T09:00:00Z");
    expense.memberID = current.id;
    expense.legs = { LedgerLeg{ QStringLiteral("a1"), QStringLiteral("IDR"), -250000 } };
    snapshot.transactions = { expense };
    snapshot.financialSettings = std::move(settings);
    return snapshot;
}

FinancialSettings features(bool contributions, bool dividends, bool started)
{
    FinancialSettings settings;
    settings.contributionsEnabled = contributions;
    settings.dividendsEnabled = dividends;
    if (started)
        settings.bookkeepingStartDate = QStringLiteral("2026-01-01");
    return settings;
}

std::unique_ptr<QWidget> workspace(const GalleryContext &context, const LedgerSnapshot &snapshot,
                                   WorkspacePage page,
                                   std::optional<QString> selected = std::nullopt)
{
    auto host = std::make_unique<StoreHost>(context.locale);
    host->store().showPreview(snapshot);
    auto *view = new WorkspaceView(host->store(), snapshot, host->settings());
    view->usePreviewAccess();
    view->choosePage(page);
    view->setSelectedTransaction(selected);
    host->setContent(view);
    return host;
}

std::unique_ptr<QWidget> progress(const GalleryContext &context)
{
    auto view = std::make_unique<RootProgressView>();
    view->setBackgroundRole(QPalette::Base);
    view->setAutoFillBackground(true);
    view->setLocale(context.locale);
    return view;
}

std::unique_ptr<QWidget> signedOut(const GalleryContext &context)
{
    auto host = std::make_unique<StoreHost>(context.locale);
    host->setContent(new RootView(host->store(), host->settings()));
    return host;
}

std::unique_ptr<QWidget> viewer(const GalleryContext &context)
{
    const Member m = member("admin", std::nullopt);
    return workspace(context, company(m, features(false, false, true)), WorkspacePage::reports);
}

std::unique_ptr<QWidget> ownerStarting(const GalleryContext &context)
{
    const Member m = member("owner", std::nullopt);
    return workspace(context, company(m, features(false, false, false)), WorkspacePage::reports);
}

std::unique_ptr<QWidget> recorder(const GalleryContext &context)
{
    const QList<AccountGrant> grants{ { QStringLiteral("a2"),
                                        { QStringLiteral("view"), QStringLiteral("expense") } } };
    const Member m = member("employee", QList<QString>{}, grants);
    return workspace(context, company(m, features(false, false, true)), WorkspacePage::summary);
}

std::unique_ptr<QWidget> capital(const GalleryContext &context)
{
    const Member m
        = member("owner",
                 QList<QString>{ QStringLiteral("viewCompany"), QStringLiteral("manageCompany"),
                                 QStringLiteral("viewCapital") });
    return workspace(context, company(m, features(true, true, true)), WorkspacePage::accounts);
}

std::unique_ptr<QWidget> capitalPage(const GalleryContext &context)
{
    const Member m
        = member("owner",
                 QList<QString>{ QStringLiteral("viewCompany"), QStringLiteral("manageCompany"),
                                 QStringLiteral("viewCapital") });
    return workspace(context, company(m, features(false, true, true)), WorkspacePage::dividends);
}

std::unique_ptr<QWidget> ledgerDetail(const GalleryContext &context)
{
    const Member m = member("admin", std::nullopt);
    return workspace(context, company(m, features(false, false, true)), WorkspacePage::ledger,
                     QStringLiteral("t1"));
}

// The window's alert over a notice: the sign-in kept in memory only, the message a desktop
// without a secret store shows after signing in.
std::unique_ptr<QWidget> notice(const GalleryContext &context)
{
    auto box = std::make_unique<SessionAlertBox>();
    const QString message = ledgerError(
        std::make_exception_ptr(APIError(0, SessionCredentialStore::kUnavailableCode)),
        context.locale);
    box->setAlert(*SessionAlert::of(std::nullopt, message, context.locale), context.locale);
    return box;
}

std::unique_ptr<QWidget> failure(const GalleryContext &context)
{
    auto box = std::make_unique<SessionAlertBox>();
    const QString message = ledgerError(
        std::make_exception_ptr(APIError(0, APIErrorCode::kNetwork)), context.locale);
    box->setAlert(*SessionAlert::of(message, std::nullopt, context.locale), context.locale);
    return box;
}

std::unique_ptr<QWidget> identities(const GalleryContext &context)
{
    return std::make_unique<DemoIdentitySelection>(context.locale, [](const QString &) {});
}

} // namespace

void registerShellScreens(GalleryRegistry &registry)
{
    const QSize window(1160, 760);
    registry.add({ QStringLiteral("shell-progress"), window, progress });
    registry.add({ QStringLiteral("shell-signed-out"), window, signedOut });
    registry.add({ QStringLiteral("shell-workspace-viewer"), window, viewer });
    registry.add({ QStringLiteral("shell-workspace-owner-setup"), window, ownerStarting });
    registry.add({ QStringLiteral("shell-workspace-recorder"), window, recorder });
    registry.add({ QStringLiteral("shell-workspace-capital"), window, capital });
    registry.add({ QStringLiteral("shell-workspace-dividends"), QSize(900, 640), capitalPage });
    registry.add({ QStringLiteral("shell-ledger-detail-beside"), window, ledgerDetail });
    registry.add({ QStringLiteral("shell-ledger-detail-over"), QSize(1000, 700), ledgerDetail });
    registry.add({ QStringLiteral("shell-alert-notice"), QSize(), notice });
    registry.add({ QStringLiteral("shell-alert-error"), QSize(), failure });
    registry.add({ QStringLiteral("shell-demo-identities"),
                   QSize(DemoIdentitySelection::kWidth, DemoIdentitySelection::kHeight),
                   identities });
}
