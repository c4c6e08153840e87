// The settings area's screens in the gallery: the directory as an owner, a viewer of the
// company, an employee who records on their own accounts and a member with capital access
// only; the narrow directory; the language page (with and without a program for the desktop's
// language settings), the receipt cache and capital history pages (the history without and
// with capital and dividend books); the profile page (editing, an unconfirmed save, a name
// changed elsewhere), the company page and the colour page (idle, a change waiting for its
// resend, as a sheet of its own); the frame of a standalone editor sheet.
#include "capital/CapitalGalleryParts.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "rules/ShownName.h"
#include "service/APIError.h"
#include "settings/CompanyForm.h"
#include "settings/ProfileForm.h"
#include "settings/SettingsGalleryParts.h"
#include "settings/SettingsPages.h"
#include "settings/TransactionColorsView.h"
#include "shared/SettingsEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

Member settingsGalleryMember(const char *role, std::optional<QList<QString>> permissions)
{
    return SettingsGalleryParts::member(QLatin1String(role), std::move(permissions),
                                        { QStringLiteral("a1") });
}

// Contributions on and dividends off.
LedgerSnapshot settingsGalleryCompany(const Member &current, bool started)
{
    return SettingsGalleryParts::company(current,
                                         SettingsGalleryParts::features(true, false, started));
}

// What the pages say when the service could not be reached.
QString settingsGalleryNetworkFailure(const QString &locale)
{
    return ledgerError(std::make_exception_ptr(APIError(0, QStringLiteral("NETWORK"))), locale);
}

// The language page on a GNOME desktop, or on one without a program for its language settings;
// the button starts nothing in the gallery.
void settingsGalleryDesktop(SettingsNavigationContainer *page, bool desktopProgram)
{
    auto *language = qobject_cast<LanguageForm *>(page);
    if (!language)
        return;
    std::optional<DesktopProgram> program;
    if (desktopProgram)
        program = DesktopProgram{ QStringLiteral("/usr/bin/gnome-control-center"),
                                  { QStringLiteral("region") } };
    language->setSystemSettings({ program, [](const DesktopProgram &) {
                                 } });
}

// The profile page after a save whose answer was lost.
void settingsGalleryUnknownProfile(SettingsNavigationContainer *page, const LedgerSnapshot &opened,
                                   const QString &locale)
{
    auto *profile = qobject_cast<ProfileForm *>(page);
    if (!profile)
        return;
    ProfileFormState state(opened);
    state.setName(
        GalleryLongest::text(QStringLiteral("Dewi Lestari Putri"), ShownName::kDisplayName));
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
    state.setName(GalleryLongest::text(QStringLiteral("Dewi L."), ShownName::kDisplayName));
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
    auto host = std::make_unique<GalleryStoreHost>(context.locale, settingsGalleryColored());
    auto *page = new TransactionColorsView(host->store(), false);
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    host->setContent(page);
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
                      return SettingsGalleryParts::directoryScreen(context,
                                                                   settingsGalleryOwner(false));
                  } });
    registry.addPage(
        { QStringLiteral("settings-owner-page"), wide, [](const GalleryContext &context) {
             return SettingsGalleryParts::directoryScreen(context, settingsGalleryOwner(true),
                                                          SettingsSheet::storage);
         } });
    // The members page's title bar carries three buttons beside a long title; in a window of
    // the default size they no longer fit on the title's line.
    registry.add(
        { QStringLiteral("settings-members"), QSize(1060, 720), [](const GalleryContext &context) {
             return SettingsGalleryParts::directoryScreen(context, settingsGalleryOwner(true),
                                                          SettingsSheet::members);
         } });
    // On a desktop with a program for its language settings, and on one without.
    for (const bool desktopProgram : { true, false }) {
        registry.add({ desktopProgram ? QStringLiteral("settings-language")
                                      : QStringLiteral("settings-language-steps"),
                       wide, [desktopProgram](const GalleryContext &context) {
                           return SettingsGalleryParts::directoryScreen(
                               context, settingsGalleryOwner(true), SettingsSheet::language,
                               [desktopProgram](SettingsNavigationContainer *page) {
                                   settingsGalleryDesktop(page, desktopProgram);
                               });
                       } });
    }
    registry.add({ QStringLiteral("settings-viewer"), wide, [](const GalleryContext &context) {
                      return SettingsGalleryParts::directoryScreen(
                          context,
                          settingsGalleryCompany(
                              settingsGalleryMember("partner",
                                                    QList<QString>{ "viewCompany", "exportData" }),
                              true));
                  } });
    registry.add(
        { QStringLiteral("settings-employee"), wide, [](const GalleryContext &context) {
             return SettingsGalleryParts::directoryScreen(
                 context,
                 settingsGalleryCompany(settingsGalleryMember("employee", QList<QString>{}), true));
         } });
    registry.add(
        { QStringLiteral("settings-capital"), wide, [](const GalleryContext &context) {
             return SettingsGalleryParts::directoryScreen(
                 context,
                 settingsGalleryCompany(
                     settingsGalleryMember("partner", QList<QString>{ "viewCapital" }), true));
         } });
    registry.add(
        { QStringLiteral("settings-narrow"), QSize(720, 820), [](const GalleryContext &context) {
             return SettingsGalleryParts::directoryScreen(context, settingsGalleryOwner(true));
         } });
    registry.add({ QStringLiteral("settings-profile"), wide, [](const GalleryContext &context) {
                      return SettingsGalleryParts::directoryScreen(
                          context, settingsGalleryOwner(true), SettingsSheet::profile);
                  } });
    registry.add(
        { QStringLiteral("settings-profile-unknown"), wide, [](const GalleryContext &context) {
             const LedgerSnapshot owner = settingsGalleryOwner(true);
             return SettingsGalleryParts::directoryScreen(
                 context, owner, SettingsSheet::profile, [&](SettingsNavigationContainer *page) {
                     settingsGalleryUnknownProfile(page, owner, context.locale);
                 });
         } });
    registry.add(
        { QStringLiteral("settings-profile-conflict"), wide, [](const GalleryContext &context) {
             const LedgerSnapshot owner = settingsGalleryOwner(true);
             return SettingsGalleryParts::directoryScreen(
                 context, owner, SettingsSheet::profile, [&](SettingsNavigationContainer *page) {
                     settingsGalleryConflictProfile(page, owner);
                 });
         } });
    registry.add({ QStringLiteral("settings-history"), wide, [](const GalleryContext &context) {
                      return SettingsGalleryParts::directoryScreen(
                          context, settingsGalleryOwner(true), SettingsSheet::dividends);
                  } });
    // The capital history of a company with capital and dividend books, in the pane beside the
    // directory, one participant's dividend breakdown open.
    registry.add({ QStringLiteral("settings-history-overview"), QSize(wide.width(), 1600),
                   [](const GalleryContext &context) {
                       return SettingsGalleryParts::directoryScreen(
                           context, CapitalGalleryParts::company(), SettingsSheet::dividends,
                           [](SettingsNavigationContainer *page) {
                               if (auto *disclosure
                                   = page->findChild<QToolButton *>(QStringLiteral("disclosure")))
                                   disclosure->setChecked(true);
                           });
                   } });
    registry.add({ QStringLiteral("settings-company"), wide, [](const GalleryContext &context) {
                      return SettingsGalleryParts::directoryScreen(
                          context, settingsGalleryOwner(true), SettingsSheet::company);
                  } });
    registry.add({ QStringLiteral("settings-company-name-refused"), wide,
                   [](const GalleryContext &context) {
                       return SettingsGalleryParts::directoryScreen(
                           context, settingsGalleryOwner(true), SettingsSheet::company);
                   },
                   [](QWidget *screen) {
                       // As pasted once the page shows: a line break and a forged line after it.
                       if (auto *form = screen->findChild<CompanyForm *>())
                           form->nameField()->insert(QStringLiteral("\nCode: 000000"));
                   } });
    registry.add({ QStringLiteral("settings-colors"), wide, [](const GalleryContext &context) {
                      return SettingsGalleryParts::directoryScreen(
                          context, settingsGalleryColored(), SettingsSheet::colors);
                  } });
    registry.add(
        { QStringLiteral("settings-colors-pending"), wide, [](const GalleryContext &context) {
             return SettingsGalleryParts::directoryScreen(
                 context, settingsGalleryColored(), SettingsSheet::colors,
                 [&](SettingsNavigationContainer *page) {
                     settingsGalleryPendingColor(page, context.locale);
                 });
         } });
    registry.add({ QStringLiteral("settings-colors-sheet"), QSize(440, 520), settingsColorSheet });
    registry.add({ QStringLiteral("settings-colors-sheet-large"),
                   QSize(440, 1100),
                   settingsColorSheet,
                   {},
                   LedgerTextSize::kAccessibilityFactor });
    registry.add(withoutMemberText({ QStringLiteral("settings-editor-sheet"), QSize(520, 460),
                                     [](const GalleryContext &context) {
                                         return settingsEditorSheet(context, false);
                                     } }));
}
