/*
 * Decides what the settings directory shows and which page stays open, without touching a widget.
 * SettingsDirectoryFacts::of() reads the store, settingsDirectoryPlan() turns those facts into
 * sections and rows, and sameShape() tells the view whether a new plan fits the widgets it already
 * has. On a separate path, SettingsWatchedValues::of() records permissions and identity, and
 * settingsClosing() compares two such records to say what has to close. The remaining functions
 * translate pages to and from strings and work out pane widths and row arrangement from plain
 * numbers.
 */
#include "settings/SettingsDirectoryRules.h"

#include "foundation/AccessCopy.h"
#include "foundation/L.h"
#include "foundation/LanguageSelectionCopy.h"
#include "foundation/ShellCopy.h"
#include "settings/SettingsDirectoryCopy.h"
#include "settings/TransactionColorsCopy.h"
#include "shared/CategoryManagementCopy.h"
#include "shared/CompanyIdentityCopy.h"
#include "shared/FinancialSettingsCopy.h"
#include "store/LedgerStore.h"

#include <QLocale>

#include <algorithm>

namespace SettingsSheets {

// fromRawValue() searches this list, so a new sheet has to be added here as well as to rawValue();
// otherwise its string could be written but not read back.
const QList<SettingsSheet> &all()
{
    static const QList<SettingsSheet> sheets{
        SettingsSheet::profile,      SettingsSheet::language,     SettingsSheet::company,
        SettingsSheet::categories,   SettingsSheet::members,      SettingsSheet::colors,
        SettingsSheet::dividends,    SettingsSheet::features,     SettingsSheet::initialization,
        SettingsSheet::ledgerExport, SettingsSheet::importLedger, SettingsSheet::storage,
    };
    return sheets;
}

QString rawValue(SettingsSheet sheet)
{
    switch (sheet) {
    case SettingsSheet::profile:
        return QStringLiteral("profile");
    case SettingsSheet::language:
        return QStringLiteral("language");
    case SettingsSheet::company:
        return QStringLiteral("company");
    case SettingsSheet::categories:
        return QStringLiteral("categories");
    case SettingsSheet::members:
        return QStringLiteral("members");
    case SettingsSheet::colors:
        return QStringLiteral("colors");
    case SettingsSheet::dividends:
        return QStringLiteral("dividends");
    case SettingsSheet::features:
        return QStringLiteral("features");
    case SettingsSheet::initialization:
        return QStringLiteral("initialization");
    // The one string that differs from its enumerator's name. A search for "ledgerExport" in
    // fromRawValue() finds nothing; "export" does.
    case SettingsSheet::ledgerExport:
        return QStringLiteral("export");
    case SettingsSheet::importLedger:
        return QStringLiteral("importLedger");
    case SettingsSheet::storage:
        return QStringLiteral("storage");
    }
    return {};
}

std::optional<SettingsSheet> fromRawValue(const QString &raw)
{
    // Comparing against rawValue() keeps a single mapping for both directions. The match is exact
    // and case-sensitive, and an unknown or empty string gives nullopt.
    for (SettingsSheet sheet : all()) {
        if (rawValue(sheet) == raw)
            return sheet;
    }
    return std::nullopt;
}

} // namespace SettingsSheets

// From 1000 up, directory and page stand side by side; below that, one of them takes the whole
// width. A width of 1001 gives 500, a divider of 1 and 500, while 1000 gives 500, 1 and 499. At
// 800 an open page gets all 800 and the directory 0, and with no page open it is the other way
// round.
SettingsPaneGeometry settingsPaneGeometry(int width, bool pageOpen)
{
    SettingsPaneGeometry geometry;
    // A negative width counts as 0, so no pane is ever given a negative size.
    width = std::max(0, width);
    geometry.wide = width >= 1000;
    if (geometry.wide) {
        geometry.directory = width / 2;
        geometry.divider = 1;
        geometry.page = std::max(0, width - geometry.directory - 1);
    } else {
        geometry.directory = pageOpen ? 0 : width;
        geometry.page = std::max(0, width - geometry.directory);
        // A narrow page pane has width 0 while no page is open, so it is marked accessible only
        // when one is. The wide branch leaves the field at its default.
        geometry.pageAccessible = pageOpen;
    }
    return geometry;
}

// The fixed parts add up to 94, so a row 400 wide leaves 306 for the texts. A title of 200 with a
// detail of 94 needs 200 + 8 + 94 + 4 = 306 and still fits on one line; a detail of 95 goes below.
// The numbers repeat the margins, spacings and symbol frames set in SettingsDirectoryRowButton's
// constructor and have to change with them.
bool settingsRowDetailBelow(int rowWidth, int titleWidth, int detailWidth)
{
    // Padding 16 a side, the symbol's 24, the chevron's 12 and the two gaps of 13 beside them.
    const int available = rowWidth - 32 - 24 - 12 - 2 * 13;
    // The texts' gap of 8, and 4 the detail's label wants beyond its text.
    const int natural = titleWidth + 8 + detailWidth + 4;
    return natural > available;
}

// Copies what the plan needs out of the store, so that settingsDirectoryPlan() depends on these
// values alone. The facts `sheet`, `navigationLocked` and `creatingExample` are not filled here
// and keep their defaults; the caller sets them, or no open page or lock reaches the plan.
SettingsDirectoryFacts SettingsDirectoryFacts::of(const LedgerStore &store)
{
    SettingsDirectoryFacts facts;
    facts.locale = store.locale();
    // Without a snapshot the company, member and transaction facts keep their defaults, and
    // hasSnapshot tells the plan not to rely on them.
    if (const auto &snapshot = store.snapshot()) {
        facts.hasSnapshot = true;
        facts.companyName = snapshot->company.name;
        facts.memberName = snapshot->currentMember.name;
        facts.memberEmail = snapshot->currentMember.email;
        facts.memberRole = snapshot->currentMember.role;
        facts.hasTransactions = !snapshot->transactions.isEmpty();
        if (snapshot->financialSettings)
            facts.bookkeepingStartDate = snapshot->financialSettings->bookkeepingStartDate;
    }
    facts.canManage = store.canManage();
    facts.canViewCompany = store.canViewCompany();
    facts.canAccessCapital = store.canAccessCapital();
    facts.canExport = store.canExport();
    facts.canRecord = store.canRecord();
    // Permission for either kind of category is enough to show the categories row.
    facts.canAddCategory = store.canAddCategory(QStringLiteral("expense"))
        || store.canAddCategory(QStringLiteral("income"));
    facts.contributionsEnabled = store.contributionsEnabled();
    facts.dividendsEnabled = store.dividendsEnabled();
    facts.isBusy = store.isBusy();
    facts.isDemo = store.isDemo();
    facts.attachmentCacheBytes = store.attachmentCacheBytes();
    return facts;
}

namespace SettingsDirectoryDetails {

// Lists the enabled features, joined by a dot when both are on. With neither, a text of its own
// stands in, so the row's detail does not end up blank.
QString financialSummary(bool contributions, bool dividends, const QString &locale)
{
    QStringList kept;
    if (contributions)
        kept.append(FinancialSettingsCopy::text(QStringLiteral("contributions"), locale));
    if (dividends)
        kept.append(FinancialSettingsCopy::text(QStringLiteral("dividends"), locale));
    if (kept.isEmpty())
        return FinancialSettingsCopy::text(QStringLiteral("bothDisabled"), locale);
    return kept.join(QStringLiteral(" · "));
}

QString setup(const std::optional<QString> &startDate, const QString &locale)
{
    if (startDate)
        return *startDate;
    return FinancialSettingsCopy::text(QStringLiteral("notInitialized"), locale);
}

QString language(const QString &locale)
{
    return LanguageSelectionCopy::languageName(locale, locale);
}

// One decimal and steps of 1000, not 1024: 1500000 bytes read as 1.5 MB where the system's locale
// uses a decimal point.
QString storage(qint64 bytes)
{
    // Sizes are written the way the desktop writes them: its own locale, not the interface's.
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

} // namespace SettingsDirectoryDetails

namespace {

SettingsDirectoryRow settingsRow(const QString &key, const QString &title, const QString &symbol,
                                 const std::optional<QString> &detail)
{
    SettingsDirectoryRow row;
    row.key = key;
    row.title = title;
    row.symbol = symbol;
    row.detail = detail;
    return row;
}

SettingsDirectoryRow settingsPageRow(const QString &key, const QString &title,
                                     const QString &symbol, const std::optional<QString> &detail,
                                     SettingsSheet sheet, const SettingsDirectoryFacts &facts)
{
    SettingsDirectoryRow row = settingsRow(key, title, symbol, detail);
    row.sheet = sheet;
    // Each page row in the plan has a sheet of its own, so at most one of them is selected. Action
    // rows do not set this flag, even those that carry a sheet.
    row.selected = facts.sheet == sheet;
    return row;
}

SettingsDirectoryRow settingsActionRow(const QString &key, const QString &title,
                                       const QString &symbol, const QString &detail,
                                       SettingsRowAction action, bool enabled)
{
    SettingsDirectoryRow row = settingsRow(key, title, symbol, detail);
    row.action = action;
    // Export and import name a sheet besides their action; downloading the template has none, so
    // its row leaves `sheet` at its default.
    if (action == SettingsRowAction::ledgerExport)
        row.sheet = SettingsSheet::ledgerExport;
    else if (action == SettingsRowAction::importLedger)
        row.sheet = SettingsSheet::importLedger;
    row.enabled = enabled;
    return row;
}

} // namespace

// Builds the whole directory from the facts. A missing permission leaves a row out, which changes
// the plan's shape, while a passing state such as being busy only disables it, which the view can
// apply in place.
SettingsDirectoryPlan settingsDirectoryPlan(const SettingsDirectoryFacts &facts)
{
    const QString &locale = facts.locale;
    const auto shell = [&](const char *key) {
        return ShellCopy::text(QLatin1String(key), locale);
    };
    const auto financial = [&](const char *key) {
        return FinancialSettingsCopy::text(QLatin1String(key), locale);
    };
    const L words{ locale };

    SettingsDirectoryPlan plan;
    plan.companyName = facts.companyName;
    // Before a snapshot is there the role falls back to the plain member's, so the header line
    // still has something to show.
    const QString role
        = AccessCopy::role(facts.hasSnapshot ? facts.memberRole : QStringLiteral("member"), locale);
    QStringList memberParts;
    // Empty parts are dropped before joining, so no separator is left dangling: "Ana" and "Admin"
    // give "Ana · Admin", an empty name just "Admin".
    for (const QString &part : { facts.memberName, role }) {
        if (!part.isEmpty())
            memberParts.append(part);
    }
    plan.memberLine = memberParts.join(QStringLiteral(" · "));
    plan.accountLine = facts.isDemo ? shell("exampleIdentity") : facts.memberEmail;
    plan.switchCompanyTitle = SettingsDirectoryCopy::text(QStringLiteral("switchCompany"), locale);
    plan.switchCompanyEnabled = !facts.isBusy && !facts.navigationLocked;

    // Someone who manages gets all three rows; someone who may only view the company gets the
    // members row alone. With neither right the section is left out, so no empty card is drawn.
    if (facts.canManage || facts.canViewCompany) {
        SettingsDirectorySection company{ QStringLiteral("company"),
                                          financial("companySettings"),
                                          {} };
        if (facts.canManage) {
            company.rows.append(settingsPageRow(QStringLiteral("company"), shell("companyBasics"),
                                                QStringLiteral("building.2"), std::nullopt,
                                                SettingsSheet::company, facts));
            company.rows.append(
                settingsPageRow(QStringLiteral("initialization"), financial("setup"),
                                QStringLiteral("calendar.badge.clock"),
                                SettingsDirectoryDetails::setup(facts.bookkeepingStartDate, locale),
                                SettingsSheet::initialization, facts));
        }
        company.rows.append(settingsPageRow(
            QStringLiteral("members"), CompanyIdentityCopy::text(QStringLiteral("members"), locale),
            QStringLiteral("person.2"), std::nullopt, SettingsSheet::members, facts));
        plan.sections.append(company);
    }

    // Managing is enough for the features row, but the dividend history also needs access to
    // capital. Access to capital without managing shows both rows.
    if (facts.canManage || facts.canAccessCapital) {
        SettingsDirectorySection features{ QStringLiteral("features"), financial("features"), {} };
        features.rows.append(
            settingsPageRow(QStringLiteral("features"), financial("features"),
                            QStringLiteral("slider.horizontal.3"),
                            SettingsDirectoryDetails::financialSummary(
                                facts.contributionsEnabled, facts.dividendsEnabled, locale),
                            SettingsSheet::features, facts));
        if (facts.canAccessCapital)
            features.rows.append(settingsPageRow(QStringLiteral("dividends"), financial("history"),
                                                 QStringLiteral("clock.arrow.circlepath"),
                                                 std::nullopt, SettingsSheet::dividends, facts));
        plan.sections.append(features);
    }

    // The profile and language rows depend on no permission, so this section is always present and
    // never empty.
    SettingsDirectorySection preferences{ QStringLiteral("preferences"),
                                          financial("preferences"),
                                          {} };
    preferences.rows.append(settingsPageRow(
        QStringLiteral("profile"), CompanyIdentityCopy::text(QStringLiteral("profile"), locale),
        QStringLiteral("person.crop.circle"),
        facts.hasSnapshot ? std::optional<QString>(facts.memberName) : std::nullopt,
        SettingsSheet::profile, facts));
    if (facts.canAddCategory)
        preferences.rows.append(
            settingsPageRow(QStringLiteral("categories"),
                            CategoryManagementCopy::text(QStringLiteral("title"), locale),
                            QStringLiteral("tag"), std::nullopt, SettingsSheet::categories, facts));
    if (facts.canManage)
        preferences.rows.append(settingsPageRow(
            QStringLiteral("colors"), TransactionColorsCopy::text(QStringLiteral("title"), locale),
            QStringLiteral("circle.lefthalf.filled"), std::nullopt, SettingsSheet::colors, facts));
    preferences.rows.append(settingsPageRow(
        QStringLiteral("language"), words(QStringLiteral("language")), QStringLiteral("globe"),
        SettingsDirectoryDetails::language(locale), SettingsSheet::language, facts));
    plan.sections.append(preferences);

    SettingsDirectorySection data{ QStringLiteral("data"), shell("data"), {} };
    const QString csv = QStringLiteral("CSV");
    // Permission decides whether the export row is there at all; a snapshot with transactions and
    // an idle store decide whether it can be pressed. The row thus stays visible but disabled in
    // an empty ledger.
    if (facts.canExport)
        data.rows.append(settingsActionRow(
            QStringLiteral("export"), shell("exportTable"), QStringLiteral("square.and.arrow.up"),
            csv, SettingsRowAction::ledgerExport,
            !facts.isBusy && facts.hasSnapshot && facts.hasTransactions));
    if (facts.canRecord)
        data.rows.append(settingsActionRow(QStringLiteral("importLedger"), shell("importLedger"),
                                           QStringLiteral("square.and.arrow.down"), csv,
                                           SettingsRowAction::importLedger, !facts.isBusy));
    data.rows.append(settingsActionRow(QStringLiteral("template"), shell("downloadImportTemplate"),
                                       QStringLiteral("arrow.down.doc"), shell("bilingualTemplate"),
                                       SettingsRowAction::downloadTemplate, !facts.isBusy));
    data.rows.append(settingsPageRow(QStringLiteral("storage"), shell("storage"),
                                     QStringLiteral("externaldrive"),
                                     SettingsDirectoryDetails::storage(facts.attachmentCacheBytes),
                                     SettingsSheet::storage, facts));
    plan.sections.append(data);

    // The sample's texts are filled in either way; the view draws them only when showsSample is
    // set.
    plan.showsSample = facts.isDemo;
    plan.sampleTitle = shell("exampleTitle");
    plan.sampleHint = shell("newExampleHint");
    plan.sampleButtonTitle = shell("newExample");
    plan.sampleEnabled = !facts.isBusy && !facts.creatingExample;
    plan.signOutTitle = words(QStringLiteral("logout"));
    // Sign-out and the new sample share one condition and are both held back while a sample is
    // being created. Switching company looks at navigationLocked instead.
    plan.signOutEnabled = !facts.isBusy && !facts.creatingExample;
    return plan;
}

const SettingsDirectorySection *SettingsDirectoryPlan::section(const QString &key) const
{
    for (const SettingsDirectorySection &candidate : sections) {
        if (candidate.key == key)
            return &candidate;
    }
    return nullptr;
}

// Searches all sections and returns the first match, so row keys have to be unique across the plan
// and not just within a section. A section may share a row's key, as "company" and "features" do,
// because section() looks them up separately. The pointer leads into this plan and is good only
// until the plan is changed or replaced.
const SettingsDirectoryRow *SettingsDirectoryPlan::row(const QString &key) const
{
    for (const SettingsDirectorySection &candidate : sections) {
        for (const SettingsDirectoryRow &row : candidate.rows) {
            if (row.key == key)
                return &row;
        }
    }
    return nullptr;
}

bool SettingsDirectoryPlan::sameShape(const SettingsDirectoryPlan &other) const
{
    // Takes the plan by value, so the levelling happens on copies. The levelled values themselves
    // do not matter as long as both sides get the same ones: plans that differ only in the open
    // page or in a disabled export row compare equal, while one with an extra row does not.
    auto shape = [](SettingsDirectoryPlan plan) {
        plan.switchCompanyEnabled = plan.sampleEnabled = plan.signOutEnabled = true;
        for (SettingsDirectorySection &section : plan.sections) {
            for (SettingsDirectoryRow &row : section.rows) {
                row.enabled = true;
                row.selected = false;
            }
        }
        return plan;
    };
    return shape(*this) == shape(other);
}

// Take one record before a change in the store and one after it; settingsClosing() needs the pair.
// With no snapshot the ids and the member keep their defaults and are compared like any other
// value.
SettingsWatchedValues SettingsWatchedValues::of(const LedgerStore &store)
{
    SettingsWatchedValues values;
    values.canExport = store.canExport();
    values.canAccessCapital = store.canAccessCapital();
    values.canManage = store.canManage();
    values.canViewCompany = store.canViewCompany();
    if (const auto &snapshot = store.snapshot()) {
        values.companyID = snapshot->company.id;
        values.memberID = snapshot->currentMember.id;
        values.member = snapshot->currentMember;
    }
    return values;
}

// Returns the sheet that may stay open, starting from the one open now, and whether the export
// preview has to go. Only a right that was held before and is missing after counts, so gaining one
// closes nothing.
SettingsClosing settingsClosing(const SettingsWatchedValues &before,
                                const SettingsWatchedValues &after,
                                std::optional<SettingsSheet> sheet)
{
    SettingsClosing closing{ sheet, false };
    // Does nothing when no sheet is open or an earlier check has already closed it, so the checks
    // below can run one after another without cancelling each other.
    const auto closeIf = [&](std::initializer_list<SettingsSheet> cases) {
        if (closing.sheet && std::find(cases.begin(), cases.end(), *closing.sheet) != cases.end())
            closing.sheet.reset();
    };
    if (after.canExport != before.canExport && !after.canExport) {
        closing.clearExportPreview = true;
        closeIf({ SettingsSheet::ledgerExport });
    }
    if (after.canAccessCapital != before.canAccessCapital && !after.canAccessCapital)
        closeIf({ SettingsSheet::dividends });
    if (after.canManage != before.canManage && !after.canManage)
        closeIf({ SettingsSheet::company, SettingsSheet::members, SettingsSheet::colors });
    // Losing the right to view matters only to someone who cannot manage either, since a manager
    // keeps the company and members rows in the plan.
    if (after.canViewCompany != before.canViewCompany && !after.canViewCompany && !after.canManage)
        closeIf({ SettingsSheet::company, SettingsSheet::members });
    // Another company or another member closes whatever page is open, regardless of permissions.
    const bool otherIdentity
        = after.companyID != before.companyID || after.memberID != before.memberID;
    if (otherIdentity)
        closing.sheet.reset();
    // A change within the same member, such as a new role, clears the preview but does not by
    // itself close the page.
    if (otherIdentity || !(after.member == before.member))
        closing.clearExportPreview = true;
    return closing;
}
