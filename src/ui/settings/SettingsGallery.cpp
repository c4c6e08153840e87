// The settings area's screens in the gallery: the directory as an owner, a viewer of the
// company, an employee who records on their own accounts and a member with capital access
// only; the narrow directory; the language and receipt cache pages; the profile page (editing,
// an unconfirmed save, a name changed elsewhere), the company page and the colour page (idle,
// a change waiting for its resend, as a sheet of its own); the frame of a standalone editor
// sheet.
#include "foundation/LedgerError.h"
#include "gallery/GalleryRegistry.h"
#include "service/APIError.h"
#include "service/SessionCredentialStore.h"
#include "settings/ProfileForm.h"
#include "settings/TransactionColorsView.h"
#include "settings/WorkspaceSettingsView.h"
#include "shared/SettingsEditor.h"
#include "store/LedgerStore.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QUuid>
#include <QVBoxLayout>

namespace {

class SettingsGalleryNoSession : public SessionCredentialStore
{
public:
    std::optional<SavedSession> read(const QString &) override { return std::nullopt; }
    void save(const SavedSession &, const QString &) override { }
    void remove(const QString &) override { }
};

// A signed-out store showing a preview snapshot in the screen's language; it goes with the
// screen, after the screen's own children.
LedgerStore *settingsGalleryStore(const GalleryContext &context, QWidget *owner,
                                  const std::optional<LedgerSnapshot> &snapshot)
{
    const QString file
        = QDir::temp().filePath(QStringLiteral("brinvale-gallery-settings-%1.ini")
                                    .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    auto *settings = new QSettings(file, QSettings::IniFormat, owner);
    QObject::connect(settings, &QObject::destroyed, [file] { QFile::remove(file); });
    auto *store = new LedgerStore(QUrl(QStringLiteral("http://127.0.0.1:9")), *settings,
                                  std::make_unique<SettingsGalleryNoSession>(), owner);
    store->setAppLanguage(context.locale);
    store->showPreview(snapshot);
    return store;
}

Member settingsGalleryMember(const char *role, std::optional<QList<QString>> permissions)
{
    Member m;
    m.id = QStringLiteral("m1");
    m.userID = QStringLiteral("u1");
    m.name = QStringLiteral("Dewi Lestari");
    m.email = QStringLiteral("dewi@example.com");
    m.role = QLatin1String(role);
    m.active = true;
    m.accountIDs = { QStringLiteral("a1") };
    m.permissions = std::move(permissions);
    return m;
}

LedgerSnapshot settingsGalleryCompany(Member current, bool started)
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
    snapshot.accounts = { operating };
    LedgerTransaction expense;
    expense.id = QStringLiteral("t1");
    expense.kind = QStringLiteral("expense");
    expense.date = QStringLiteral("2026-12-01");
    expense.createdAt = QStringLiteral("2026-12-01T09:00:00Z");
    expense.memberID = current.id;
    expense.legs = { LedgerLeg{ QStringLiteral("a1"), QStringLiteral("IDR"), -250000 } };
    snapshot.transactions = { expense };
    FinancialSettings settings;
    settings.contributionsEnabled = true;
    settings.dividendsEnabled = false;
    if (started)
        settings.bookkeepingStartDate = QStringLiteral("2026-01-01");
    snapshot.financialSettings = settings;
    return snapshot;
}

// Puts an open page into the state a screen shows.
using SettingsGalleryPrep = std::function<void(SettingsNavigationContainer *page)>;

std::unique_ptr<QWidget> settingsDirectoryScreen(const GalleryContext &context,
                                                 const LedgerSnapshot &snapshot,
                                                 std::optional<SettingsSheet> open = std::nullopt,
                                                 const SettingsGalleryPrep &prepare = {})
{
    auto host = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new WorkspaceSettingsView(*settingsGalleryStore(context, host.get(), snapshot));
    layout->addWidget(view);
    if (open)
        view->choose(*open);
    if (prepare && view->page())
        prepare(view->page());
    return host;
}

// What the pages say when the service could not be reached.
QString settingsGalleryNetworkFailure(const QString &locale)
{
    return ledgerError(std::make_exception_ptr(APIError(0, QStringLiteral("NETWORK"))), locale);
}

// The profile page after a save whose answer was lost.
void settingsGalleryUnknownProfile(SettingsNavigationContainer *page, const LedgerSnapshot &opened,
                                   const QString &locale)
{
    auto *profile = qobject_cast<ProfileForm *>(page);
    if (!profile)
        return;
    ProfileFormState state(opened);
    state.setName(QStringLiteral("Dewi Lestari Putri"));
    if (state.beginSave(opened, false))
        state.saveFailed(opened, true, settingsGalleryNetworkFailure(locale));
    profile->showState(state);
}

// The profile page whose name was changed in another session while a draft was typed.
void settingsGalleryConflictProfile(SettingsNavigationContainer *page, LedgerSnapshot opened)
{
    auto *profile = qobject_cast<ProfileForm *>(page);
    if (!profile)
        return;
    opened.currentMember.name = QStringLiteral("Dewi");
    ProfileFormState state(opened);
    state.setName(QStringLiteral("Dewi L."));
    profile->showState(state);
}

LedgerSnapshot settingsGalleryColored()
{
    LedgerSnapshot snapshot
        = settingsGalleryCompany(settingsGalleryMember("owner", std::nullopt), true);
    snapshot.company.transactionColors
        = QMap<QString, QString>{ { QStringLiteral("expense"), QStringLiteral("teal") } };
    return snapshot;
}

// The colour page with a change whose answer was lost.
void settingsGalleryPendingColor(SettingsNavigationContainer *page, const QString &locale)
{
    auto *colors = qobject_cast<TransactionColorsView *>(page);
    if (!colors)
        return;
    TransactionColorsFacts facts{ true, false, settingsGalleryColored().company.transactionColors };
    TransactionColorsState state;
    state.setEditingKind(QStringLiteral("income"));
    if (state.choose(QStringLiteral("orange"), facts) && state.beginSave(facts))
        state.saveFailed(true, settingsGalleryNetworkFailure(locale));
    colors->showState(state);
}

// The colour page as a sheet of its own.
std::unique_ptr<QWidget> settingsColorSheet(const GalleryContext &context)
{
    auto host = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new TransactionColorsView(
        *settingsGalleryStore(context, host.get(), settingsGalleryColored()), false);
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    layout->addWidget(page);
    return host;
}

LedgerSnapshot settingsGalleryOwner(bool started)
{
    return settingsGalleryCompany(settingsGalleryMember("owner", std::nullopt), started);
}

std::unique_ptr<QWidget> settingsEditorSheet(const GalleryContext &context, bool embedded)
{
    SettingsEditor::Fields fields;
    fields.title = QStringLiteral("PT Sinar Nusantara");
    fields.locale = context.locale;
    fields.embeddedInSettings = embedded;
    auto editor = std::make_unique<SettingsEditor>(fields, [] {});
    auto *content = new QLabel(QStringLiteral("PT Sinar Nusantara"));
    content->setMargin(20);
    content->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    editor->setContent(content);
    editor->setCanSave(true);
    editor->setHasChanges(true);
    editor->setAutoFillBackground(true);
    editor->setBackgroundRole(QPalette::Base);
    return editor;
}

} // namespace

void registerSettingsScreens(GalleryRegistry &registry)
{
    const QSize wide(1200, 820);
    registry.add({ QStringLiteral("settings-owner"), wide, [](const GalleryContext &context) {
                      return settingsDirectoryScreen(context, settingsGalleryOwner(false));
                  } });
    registry.add({ QStringLiteral("settings-owner-page"), wide, [](const GalleryContext &context) {
                      return settingsDirectoryScreen(context, settingsGalleryOwner(true),
                                                     SettingsSheet::storage);
                  } });
    // The members page's title bar carries three buttons beside a long title; in a window of
    // the default size they no longer fit on the title's line.
    registry.add(
        { QStringLiteral("settings-members"), QSize(1060, 720), [](const GalleryContext &context) {
             return settingsDirectoryScreen(context, settingsGalleryOwner(true),
                                            SettingsSheet::members);
         } });
    registry.add({ QStringLiteral("settings-language"), wide, [](const GalleryContext &context) {
                      return settingsDirectoryScreen(context, settingsGalleryOwner(true),
                                                     SettingsSheet::language);
                  } });
    registry.add({ QStringLiteral("settings-viewer"), wide, [](const GalleryContext &context) {
                      return settingsDirectoryScreen(
                          context,
                          settingsGalleryCompany(
                              settingsGalleryMember("partner",
                                                    QList<QString>{ "viewCompany", "exportData" }),
                              true));
                  } });
    registry.add(
        { QStringLiteral("settings-employee"), wide, [](const GalleryContext &context) {
             return settingsDirectoryScreen(
                 context,
                 settingsGalleryCompany(settingsGalleryMember("employee", QList<QString>{}), true));
         } });
    registry.add(
        { QStringLiteral("settings-capital"), wide, [](const GalleryContext &context) {
             return settingsDirectoryScreen(
                 context,
                 settingsGalleryCompany(
                     settingsGalleryMember("partner", QList<QString>{ "viewCapital" }), true));
         } });
    registry.add(
        { QStringLiteral("settings-narrow"), QSize(720, 820), [](const GalleryContext &context) {
             return settingsDirectoryScreen(context, settingsGalleryOwner(true));
         } });
    registry.add({ QStringLiteral("settings-profile"), wide, [](const GalleryContext &context) {
                      return settingsDirectoryScreen(context, settingsGalleryOwner(true),
                                                     SettingsSheet::profile);
                  } });
    registry.add(
        { QStringLiteral("settings-profile-unknown"), wide, [](const GalleryContext &context) {
             const LedgerSnapshot owner = settingsGalleryOwner(true);
             return settingsDirectoryScreen(
                 context, owner, SettingsSheet::profile, [&](SettingsNavigationContainer *page) {
                     settingsGalleryUnknownProfile(page, owner, context.locale);
                 });
         } });
    registry.add(
        { QStringLiteral("settings-profile-conflict"), wide, [](const GalleryContext &context) {
             const LedgerSnapshot owner = settingsGalleryOwner(true);
             return settingsDirectoryScreen(context, owner, SettingsSheet::profile,
                                            [&](SettingsNavigationContainer *page) {
                                                settingsGalleryConflictProfile(page, owner);
                                            });
         } });
    registry.add({ QStringLiteral("settings-company"), wide, [](const GalleryContext &context) {
                      return settingsDirectoryScreen(context, settingsGalleryOwner(true),
                                                     SettingsSheet::company);
                  } });
    registry.add({ QStringLiteral("settings-colors"), wide, [](const GalleryContext &context) {
                      return settingsDirectoryScreen(context, settingsGalleryColored(),
                                                     SettingsSheet::colors);
                  } });
    registry.add(
        { QStringLiteral("settings-colors-pending"), wide, [](const GalleryContext &context) {
             return settingsDirectoryScreen(context, settingsGalleryColored(),
                                            SettingsSheet::colors,
                                            [&](SettingsNavigationContainer *page) {
                                                settingsGalleryPendingColor(page, context.locale);
                                            });
         } });
    registry.add({ QStringLiteral("settings-colors-sheet"), QSize(440, 520), settingsColorSheet });
    registry.add({ QStringLiteral("settings-editor-sheet"), QSize(520, 460),
                   [](const GalleryContext &context) {
                       return settingsEditorSheet(context, false);
                   } });
}
