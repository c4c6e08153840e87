// The shell's screens in the gallery: the window while restoring and signed out, the workspace
// with each page list (a viewer of the company, a member who records on their own accounts, an
// owner with the capital area, a reader of the dividend book only), the ledger's record detail
// beside and over the list, and the sample-company identity chooser.
#include "foundation/LedgerError.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryStoreHost.h"
#include "service/APIError.h"
#include "service/SessionCredentialStore.h"
#include "settings/SettingsGalleryParts.h"
#include "shell/RootView.h"
#include "shell/SessionAlertBox.h"
#include "shell/WorkspaceView.h"
#include "signin/DemoIdentitySelection.h"

namespace {

// Builds on the settings screens' sample member, passing the ids of both sample accounts. An
// absent permission list and an empty one are different inputs here: viewer() passes none,
// recorder() an empty list.
Member member(const char *role, std::optional<QList<QString>> permissions,
              std::optional<QList<AccountGrant>> grants = std::nullopt)
{
    Member m = SettingsGalleryParts::member(QLatin1String(role), std::move(permissions),
                                            { QStringLiteral("a1"), QStringLiteral("a2") });
    // Replaces whatever grants the settings sample carried, so leaving the argument out clears
    // them.
    m.accountGrants = std::move(grants);
    return m;
}

// The settings screens' company with a second account beside the operating one.
LedgerSnapshot company(const Member &current, const FinancialSettings &settings)
{
    LedgerSnapshot snapshot = SettingsGalleryParts::company(current, settings);
    // The second account is a copy of the first, so the settings sample must hold at least one
    // account. Only the id and name change, and the id has to stay the a2 that member() and
    // recorder() refer to.
    Account reserve = snapshot.accounts.first();
    reserve.id = QStringLiteral("a2");
    reserve.name = QStringLiteral("Dana Karyawan");
    snapshot.accounts.append(reserve);
    return snapshot;
}

// An owner who may view, manage and see the capital area.
Member shellCapitalOwner()
{
    return member("owner",
                  QList<QString>{ QStringLiteral("viewCompany"), QStringLiteral("manageCompany"),
                                  QStringLiteral("viewCapital") });
}

// Puts a WorkspaceView over a store host holding the snapshot, then brings it to one page and, if
// asked, one open record. The host supplies both the store and the settings that the view works
// on, so it is made first and returned with the view as its content.
std::unique_ptr<QWidget> workspace(const GalleryContext &context, const LedgerSnapshot &snapshot,
                                   WorkspacePage page,
                                   std::optional<QString> selected = std::nullopt)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    auto *view = new WorkspaceView(host->store(), snapshot, host->settings());
    view->usePreviewAccess();
    view->choosePage(page);
    // An absent id is passed on as well, which leaves the workspace without an open record.
    view->setSelectedTransaction(selected);
    host->setContent(view);
    return host;
}

// Shows the progress view by itself, with neither a RootView nor a store, so no restore has to be
// running to see it.
std::unique_ptr<QWidget> progress(const GalleryContext &context)
{
    auto view = std::make_unique<RootProgressView>();
    // The base role replaces the default window colour, and the automatic fill makes sure it is
    // painted even when the view sits inside another widget.
    view->setBackgroundRole(QPalette::Base);
    view->setAutoFillBackground(true);
    view->setLocale(context.locale);
    return view;
}

// Uses the real RootView rather than the bare sign-in page. The host gets no snapshot, which is
// the state in which the window falls to signing in.
std::unique_ptr<QWidget> signedOut(const GalleryContext &context)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, std::nullopt);
    host->setContent(new RootView(host->store(), host->settings()));
    return host;
}

// An admin without an explicit permission list, shown on the reports page.
std::unique_ptr<QWidget> viewer(const GalleryContext &context)
{
    const Member m = member("admin", std::nullopt);
    return workspace(context, company(m, SettingsGalleryParts::features(false, false, true)),
                     WorkspacePage::reports);
}

// The only workspace screen here with all three feature arguments false; apart from that and the
// role it is set up like viewer().
std::unique_ptr<QWidget> ownerStarting(const GalleryContext &context)
{
    const Member m = member("owner", std::nullopt);
    return workspace(context, company(m, SettingsGalleryParts::features(false, false, false)),
                     WorkspacePage::reports);
}

// The permission list is present but empty, and the one grant covers a2 with view and expense,
// leaving a1 without any. The summary page is chosen because its content depends on whether the
// member may view the company.
std::unique_ptr<QWidget> recorder(const GalleryContext &context)
{
    const QList<AccountGrant> grants{ { QStringLiteral("a2"),
                                        { QStringLiteral("view"), QStringLiteral("expense") } } };
    const Member m = member("employee", QList<QString>{}, grants);
    return workspace(context, company(m, SettingsGalleryParts::features(false, false, true)),
                     WorkspacePage::summary);
}

// Turns all three feature arguments on and opens the accounts page, whose header offers account
// creation to a member who can manage.
std::unique_ptr<QWidget> capital(const GalleryContext &context)
{
    return workspace(context,
                     company(shellCapitalOwner(), SettingsGalleryParts::features(true, true, true)),
                     WorkspacePage::accounts);
}

// The same owner as capital(), with the first feature argument off and the dividends page open.
// Its header has the manage button when the member can view the capital, which makes this the
// counterpart of dividendsReader().
std::unique_ptr<QWidget> capitalPage(const GalleryContext &context)
{
    return workspace(
        context, company(shellCapitalOwner(), SettingsGalleryParts::features(false, true, true)),
        WorkspacePage::dividends);
}

// The dividends page of a member who reads the dividend book but not the capital: no header
// action.
std::unique_ptr<QWidget> dividendsReader(const GalleryContext &context)
{
    const Member m = member("admin", QList<QString>{ QStringLiteral("viewDividends") });
    LedgerSnapshot snapshot = company(m, SettingsGalleryParts::features(false, true, true));
    // Set after company() so that a default-constructed state replaces whatever dividends the
    // sample company came with.
    snapshot.dividends = DividendState{};
    return workspace(context, snapshot, WorkspacePage::dividends);
}

// Selecting t1 relies on the sample company holding a transaction with that id. The page size is
// left to the registration, so one builder serves both layouts of the detail.
std::unique_ptr<QWidget> ledgerDetail(const GalleryContext &context)
{
    const Member m = member("admin", std::nullopt);
    return workspace(context, company(m, SettingsGalleryParts::features(false, false, true)),
                     WorkspacePage::ledger, QStringLiteral("t1"));
}

// The window's alert over a notice: the sign-in kept in memory only, the message a desktop
// without a secret store shows after signing in.
std::unique_ptr<QWidget> notice(const GalleryContext &context)
{
    auto box = std::make_unique<SessionAlertBox>();
    // ledgerError takes an exception pointer, so the error is wrapped directly and nothing has to
    // be thrown to get the localized message.
    const QString message = ledgerError(
        std::make_exception_ptr(APIError(0, SessionCredentialStore::kUnavailableCode)),
        context.locale);
    // The result is dereferenced unchecked. That holds because a present message, even one with an
    // empty text, makes SessionAlert::of return an alert.
    box->setAlert(*SessionAlert::of(std::nullopt, message, context.locale), context.locale);
    return box;
}

// The counterpart of notice(): the message goes into the error slot, so the alert gets the error
// title instead of the session notice one.
std::unique_ptr<QWidget> failure(const GalleryContext &context)
{
    auto box = std::make_unique<SessionAlertBox>();
    const QString message
        = ledgerError(std::make_exception_ptr(APIError(0, APIErrorCode::kNetwork)), context.locale);
    box->setAlert(*SessionAlert::of(message, std::nullopt, context.locale), context.locale);
    return box;
}

// The callback ignores the chosen identity, so picking one in the gallery signs nobody in.
std::unique_ptr<QWidget> identities(const GalleryContext &context)
{
    return std::make_unique<DemoIdentitySelection>(context.locale, [](const QString &) {});
}

} // namespace

// Lists each screen with its name, size and builder. The entries wrapped in withoutMemberText are
// those built without a sample member: progress, sign-in, the two alerts and the identity chooser.
void registerShellScreens(GalleryRegistry &registry)
{
    const QSize window(1160, 760);
    registry.add(withoutMemberText({ QStringLiteral("shell-progress"), window, progress }));
    registry.add(withoutMemberText({ QStringLiteral("shell-signed-out"), window, signedOut }));
    registry.addWindow({ QStringLiteral("shell-workspace-viewer"), window, viewer });
    registry.addWindow({ QStringLiteral("shell-workspace-owner-setup"), window, ownerStarting });
    registry.addWindow({ QStringLiteral("shell-workspace-recorder"), window, recorder });
    registry.addWindow({ QStringLiteral("shell-workspace-capital"), window, capital });
    registry.add({ QStringLiteral("shell-workspace-dividends"), QSize(900, 640), capitalPage });
    registry.add(
        { QStringLiteral("shell-workspace-dividends-reader"), QSize(900, 640), dividendsReader });
    registry.addWindow({ QStringLiteral("shell-ledger-detail-beside"), window, ledgerDetail });
    // Reuses the builder of the entry above at 1000 instead of 1160 pixels wide, to show the
    // detail over the list rather than beside it.
    registry.add({ QStringLiteral("shell-ledger-detail-over"), QSize(1000, 700), ledgerDetail });
    // QSize() is the invalid size, -1 by -1, so the two alert entries ask for no particular size,
    // unlike the others.
    registry.add(withoutMemberText({ QStringLiteral("shell-alert-notice"), QSize(), notice }));
    registry.add(withoutMemberText({ QStringLiteral("shell-alert-error"), QSize(), failure }));
    // The size comes from the chooser's own constants, so this screen follows when they change.
    registry.add(withoutMemberText(
        { QStringLiteral("shell-demo-identities"),
          QSize(DemoIdentitySelection::kWidth, DemoIdentitySelection::kHeight), identities }));
}
