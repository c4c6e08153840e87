/*
 * Checks the rules behind the settings directory as plain values, without drawing a widget. Facts,
 * taken from a store or filled in by hand, go into settingsDirectoryPlan, which returns the
 * sections, rows, details and enabled states to show. Other tests cover the texts in each
 * language, the split of the width between directory and page, the closing of an open page when
 * rights or identity change, and the raw names of the pages. Most work through a table of cases,
 * so a new rule usually means a new row there.
 */
#include "settings/SettingsDirectoryRules.h"
#include "settings/SettingsDirectoryCopy.h"
#include "settings/TransactionColorsCopy.h"
#include "support/InterfaceLocales.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The keys of a plan's rows, section by section ("section: row row").
QStringList settingsRowKeys(const SettingsDirectoryPlan &plan)
{
    QStringList lines;
    for (const SettingsDirectorySection &section : plan.sections) {
        QStringList rows;
        for (const SettingsDirectoryRow &row : section.rows)
            rows.append(row.key);
        // One line for each section keeps the order of sections and rows in the comparison, for
        // example "data: template storage". A row in the wrong place fails just like an absent
        // one.
        lines.append(section.key + QStringLiteral(": ") + rows.join(QLatin1Char(' ')));
    }
    return lines;
}

// Builds a snapshot whose current member has the given role and rights. An unset permissions list
// is not the same as an empty one: the owner case passes nullopt and the employee case an empty
// list.
LedgerSnapshot settingsRoleSnapshot(const char *role, std::optional<QList<QString>> permissions,
                                    std::optional<QList<AccountGrant>> grants = std::nullopt)
{
    Member current = SnapshotBuilders::member("m1", role);
    current.permissions = std::move(permissions);
    current.accountGrants = std::move(grants);
    LedgerSnapshot snapshot = SnapshotBuilders::snapshot(current);
    // The account's id has to be "a1", the one named in the employee's grant below; otherwise that
    // grant would point at no account in the snapshot.
    snapshot.accounts = { SnapshotBuilders::account("a1", { "IDR" }, { { "IDR", 1000 } }) };
    return snapshot;
}

TEST(SettingsDirectoryRulesTest, SectionsAndRowsFollowTheMembersRights)
{
    // Rights on one account only, kept apart from the member's company-wide permissions.
    const QList<AccountGrant> recordOnA1{ { QStringLiteral("a1"),
                                            { QStringLiteral("view"), QStringLiteral("expense"),
                                              QStringLiteral("income") } } };
    struct Case
    {
        const char *who;
        LedgerSnapshot snapshot;
        QStringList rows;
    };
    // Each case shows what one kind of right adds. viewCompany brings the members row but not the
    // company or initialization rows, viewCapital brings the features section, and recording on a
    // single account is enough for categories and importLedger even with empty permissions. A
    // section with no rows is left out: the last case has neither "company" nor "features".
    const Case cases[] = {
        { "owner",
          settingsRoleSnapshot("owner", std::nullopt),
          { "company: company initialization members", "features: features dividends",
            "preferences: profile categories colors language", "data: export template storage" } },
        { "viewer of the company",
          settingsRoleSnapshot("partner", QList<QString>{ "viewCompany", "exportData" }),
          { "company: members", "preferences: profile language",
            "data: export template storage" } },
        { "capital only",
          settingsRoleSnapshot("partner", QList<QString>{ "viewCapital" }),
          { "features: features dividends", "preferences: profile language",
            "data: template storage" } },
        { "employee recording on one account",
          settingsRoleSnapshot("employee", QList<QString>{}, recordOnA1),
          { "preferences: profile categories language", "data: importLedger template storage" } },
    };
    for (const Case &c : cases) {
        OfflineStore preview(c.snapshot);
        // The facts are read from a store here, so these cases also cover how roles, permissions
        // and grants are turned into facts, not just the plan made from them.
        const SettingsDirectoryPlan plan
            = settingsDirectoryPlan(SettingsDirectoryFacts::of(*preview));
        // Both sides are joined into one standard string, so a failure prints the two plans as
        // readable lines.
        EXPECT_EQ(settingsRowKeys(plan).join(QStringLiteral(" | ")).toStdString(),
                  c.rows.join(QStringLiteral(" | ")).toStdString())
            << c.who;
        EXPECT_EQ(plan.companyName, QStringLiteral("Company")) << c.who;
    }
}

TEST(SettingsDirectoryRulesTest, DetailsAndDisabledRows)
{
    // The facts are filled in by hand so that each can be changed alone. The same object is reused
    // down to the end of the test, and every later block builds on the values set before it.
    SettingsDirectoryFacts facts;
    facts.locale = QStringLiteral("en-US");
    facts.hasSnapshot = true;
    facts.memberName = QStringLiteral("Mai");
    facts.memberRole = QStringLiteral("owner");
    facts.memberEmail = QStringLiteral("mai@example.com");
    facts.canManage = facts.canViewCompany = facts.canExport = facts.canRecord = true;
    facts.canAddCategory = false;

    SettingsDirectoryPlan plan = settingsDirectoryPlan(facts);
    // No categories row: the preferences card closes up around it.
    EXPECT_EQ(settingsRowKeys(plan).at(2), QStringLiteral("preferences: profile colors language"));
    EXPECT_EQ(plan.row("initialization")->detail, QStringLiteral("Start date not yet confirmed"));
    // The test has not set the two feature switches yet, so this detail also shows that both are
    // on by default.
    EXPECT_EQ(plan.row("features")->detail,
              QStringLiteral("Shareholder contributions · Dividend management"));
    EXPECT_EQ(plan.row("profile")->detail, QStringLiteral("Mai"));
    EXPECT_EQ(plan.row("export")->detail, QStringLiteral("CSV"));
    // No records yet: the export row shows but cannot be pressed.
    EXPECT_FALSE(plan.row("export")->enabled);
    // Importing does not depend on existing records, unlike exporting, so it can be pressed in an
    // empty ledger.
    EXPECT_TRUE(plan.row("importLedger")->enabled);
    // One separator, because the line joins two parts while the member has a name. Once the name
    // is cleared below, the separator has to go too, so the line does not begin with a stray dot.
    EXPECT_EQ(plan.memberLine.count(QStringLiteral(" · ")), 1);
    EXPECT_EQ(plan.accountLine, QStringLiteral("mai@example.com"));
    EXPECT_FALSE(plan.showsSample);

    facts.bookkeepingStartDate = QStringLiteral("2024-02-29");
    facts.hasTransactions = true;
    facts.contributionsEnabled = facts.dividendsEnabled = false;
    facts.memberName.clear();
    facts.sheet = SettingsSheet::storage;
    plan = settingsDirectoryPlan(facts);
    // The stored date is shown as it is, without being reformatted for the locale.
    EXPECT_EQ(plan.row("initialization")->detail, QStringLiteral("2024-02-29"));
    EXPECT_EQ(plan.row("features")->detail,
              QStringLiteral("Contributions and dividends are both disabled"));
    EXPECT_TRUE(plan.row("export")->enabled);
    EXPECT_FALSE(plan.memberLine.contains(QStringLiteral("·"))) << plan.memberLine.toStdString();
    // The row is selected because facts.sheet names the storage page; the next block changes only
    // that value and expects no selected row.
    EXPECT_TRUE(plan.row("storage")->selected);

    // The export page open highlights no row: the export row is an action row.
    facts.sheet = SettingsSheet::ledgerExport;
    plan = settingsDirectoryPlan(facts);
    for (const SettingsDirectorySection &section : plan.sections)
        for (const SettingsDirectoryRow &row : section.rows)
            EXPECT_FALSE(row.selected) << row.key.toStdString();

    // Busy or restarting the sample: neither sign-out nor a restart can start; a lock holds the
    // company switch.
    facts.isDemo = true;
    // Creating the sample and the navigation lock are set together here. The block after this one
    // clears both and sets only isBusy, to show that being busy is enough to stop signing out and
    // switching company.
    facts.creatingExample = true;
    facts.navigationLocked = true;
    plan = settingsDirectoryPlan(facts);
    EXPECT_TRUE(plan.showsSample);
    // The trial text replaces the address: memberEmail is still set from the start of the test.
    EXPECT_EQ(plan.accountLine, QStringLiteral("Trial account"));
    EXPECT_FALSE(plan.sampleEnabled);
    EXPECT_FALSE(plan.signOutEnabled);
    EXPECT_FALSE(plan.switchCompanyEnabled);
    facts.creatingExample = facts.navigationLocked = false;
    facts.isBusy = true;
    plan = settingsDirectoryPlan(facts);
    EXPECT_FALSE(plan.signOutEnabled);
    EXPECT_FALSE(plan.switchCompanyEnabled);
    // A busy store disables the template row but not the storage row, so rows are disabled one by
    // one and not all together.
    EXPECT_FALSE(plan.row("template")->enabled);
    EXPECT_TRUE(plan.row("storage")->enabled);
}

TEST(SettingsDirectoryRulesTest, WithoutASnapshot)
{
    // A store without a snapshot still gives a usable plan: the rows that need no rights remain,
    // and the member line falls back to a general word.
    OfflineStore preview(std::nullopt);
    const SettingsDirectoryPlan plan = settingsDirectoryPlan(SettingsDirectoryFacts::of(*preview));
    EXPECT_TRUE(plan.companyName.isEmpty());
    EXPECT_EQ(plan.memberLine, QStringLiteral("Member"));
    // The detail is absent, not an empty string, as there is no member name to show.
    EXPECT_EQ(plan.row("profile")->detail, std::nullopt);
    EXPECT_EQ(settingsRowKeys(plan),
              QStringList({ "preferences: profile language", "data: template storage" }));
}

TEST(SettingsDirectoryRulesTest, DirectoryWordsInEveryLanguage)
{
    struct Case
    {
        const char *locale;
        const char *language;
        const char *switchCompany;
        const char *summary;
    };
    // A null summary means that the text is not compared for that locale. The fr-FR row shows the
    // fallback: a locale without its own texts gets the same words as zh-CN.
    const Case cases[] = {
        { "zh-CN", "简体中文", "切换企业", nullptr },
        { "id-ID", "Bahasa Indonesia", "Ganti perusahaan", nullptr },
        { "vi-VN", "Tiếng Việt", "Chuyển công ty", nullptr },
        { "en-US", "English", "Switch company", "Shareholder contributions · Dividend management" },
        { "fr-FR", "简体中文", "切换企业", nullptr },
    };
    for (const Case &c : cases) {
        const QString locale = QLatin1String(c.locale);
        EXPECT_EQ(SettingsDirectoryDetails::language(locale), QString::fromUtf8(c.language))
            << c.locale;
        EXPECT_EQ(SettingsDirectoryCopy::text(QStringLiteral("switchCompany"), locale),
                  QString::fromUtf8(c.switchCompany))
            << c.locale;
        if (c.summary) {
            EXPECT_EQ(SettingsDirectoryDetails::financialSummary(true, true, locale),
                      QString::fromUtf8(c.summary));
        }
    }
    // Every row of the directory's own tables has a text in each language, none left as a key.
    for (const WordTable *table :
         { &SettingsDirectoryCopy::table(), &TransactionColorsCopy::table() })
        for (const QString &key : table->rows().keys())
            for (const QString &locale : kInterfaceLocales) {
                // textOrKey gives back the key itself when it finds no text, which is why a text
                // equal to its key counts as a gap.
                const QString text = table->textOrKey(key, locale);
                EXPECT_FALSE(text.isEmpty()) << key.toStdString() << " " << locale.toStdString();
                EXPECT_NE(text, key) << locale.toStdString();
            }
    // The cache size in SI units, written as the desktop writes sizes.
    EXPECT_EQ(SettingsDirectoryDetails::storage(1500000),
              QLocale::system().formattedDataSize(1500000, 1, QLocale::DataSizeSIFormat));
    // In SI units 1,500,000 bytes are 1.5 MB. Only the unit is looked for, since the decimal sign
    // follows the system's locale.
    EXPECT_TRUE(SettingsDirectoryDetails::storage(1500000).contains(QLatin1String("MB")))
        << SettingsDirectoryDetails::storage(1500000).toStdString();
    // Each language's summary differs from the others: no column copied over another.
    QSet<QString> summaries;
    // The set drops equal texts, so its size falls below the number of languages as soon as two of
    // them share a summary.
    for (const QString &locale : kInterfaceLocales)
        summaries.insert(SettingsDirectoryDetails::financialSummary(true, false, locale));
    EXPECT_EQ(summaries.size(), kInterfaceLocales.size());
}

TEST(SettingsDirectoryRulesTest, PanesShareTheWidth)
{
    struct Case
    {
        int width;
        bool open;
        SettingsPaneGeometry expected;
    };
    // Two panes need a width of at least 1000; at 999 only one is shown, the page if one is open
    // and otherwise the directory. The parts add up to the whole width: 500 + 1 + 499 = 1000 and
    // 700 + 1 + 700 = 1401. A width of 0 must give zeros and no negative size.
    const Case cases[] = {
        { 1000, false, { true, 500, 1, 499, true } }, { 1000, true, { true, 500, 1, 499, true } },
        { 1401, true, { true, 700, 1, 700, true } },  { 999, false, { false, 999, 0, 0, false } },
        { 999, true, { false, 0, 0, 999, true } },    { 0, true, { false, 0, 0, 0, true } },
    };
    for (const Case &c : cases) {
        const SettingsPaneGeometry geometry = settingsPaneGeometry(c.width, c.open);
        EXPECT_EQ(geometry, c.expected) << c.width << (c.open ? " open" : " no page");
        // directoryShown must follow from the width alone, so a directory of width 0 counts as
        // hidden, as with an open page at 999.
        EXPECT_EQ(geometry.directoryShown(), geometry.directory > 0);
    }
}

TEST(SettingsDirectoryRulesTest, ClosingRulesActOnChangesOnly)
{
    // The starting point of every case: all rights held, with one member of one company. The cases
    // compare it with a copy in which something has changed.
    const SettingsWatchedValues all{ .canExport = true,
                                     .canAccessCapital = true,
                                     .canManage = true,
                                     .canViewCompany = true,
                                     .companyID = QStringLiteral("c1"),
                                     .memberID = QStringLiteral("m1"),
                                     .member = SnapshotBuilders::member("m1", "finance") };
    using S = SettingsSheet;
    struct Case
    {
        const char *change;
        SettingsWatchedValues after;
        S open;
        // The page that is left open afterwards; nullopt means that the open page has to close.
        std::optional<S> stays;
        bool clearsPreview;
    };
    // Each copy starts equal to the full set and is then changed in one respect, so a closing can
    // be traced to that change.
    SettingsWatchedValues noExport = all, noCapital = all, noManage = all, noView = all,
                          neither = all, otherCompany = all, otherMember = all, renamed = all;
    noExport.canExport = false;
    noCapital.canAccessCapital = false;
    noManage.canManage = false;
    noView.canViewCompany = false;
    neither.canManage = neither.canViewCompany = false;
    otherCompany.companyID = QStringLiteral("c2");
    otherMember.memberID = QStringLiteral("m2");
    // A change of member alters the record as well as the id, so both are set here.
    otherMember.member->id = QStringLiteral("m2");
    renamed.member->name += QStringLiteral(" (finance)");
    // Losing a right closes only the pages that depend on it: without canManage the company page
    // closes, but the features page stays. The members page needs either canManage or
    // canViewCompany, so it closes when both are gone at once. Another company or member closes
    // even the language and storage pages.
    const Case cases[] = {
        { "export lost", noExport, S::ledgerExport, std::nullopt, true },
        { "export lost elsewhere", noExport, S::profile, S::profile, true },
        { "capital lost", noCapital, S::dividends, std::nullopt, false },
        { "manage lost: company", noManage, S::company, std::nullopt, false },
        { "manage lost: members", noManage, S::members, std::nullopt, false },
        { "manage lost: colours", noManage, S::colors, std::nullopt, false },
        { "manage lost: features stay", noManage, S::features, S::features, false },
        { "manage lost: setup stays", noManage, S::initialization, S::initialization, false },
        { "view lost while managing", noView, S::members, S::members, false },
        { "view and manage lost", neither, S::members, std::nullopt, false },
        { "other company", otherCompany, S::language, std::nullopt, true },
        { "other member", otherMember, S::storage, std::nullopt, true },
        { "member record changed", renamed, S::storage, S::storage, true },
        { "nothing changed", all, S::company, S::company, false },
    };
    for (const Case &c : cases) {
        const SettingsClosing closing = settingsClosing(all, c.after, c.open);
        EXPECT_EQ(closing.sheet, c.stays) << c.change;
        // The export preview is dropped on more occasions than the page is closed: a changed
        // member record clears it while the open page stays.
        EXPECT_EQ(closing.clearExportPreview, c.clearsPreview) << c.change;
    }
    // A right that was already missing closes nothing when something else changes.
    SettingsWatchedValues before = noManage;
    SettingsWatchedValues after = noManage;
    // canManage is false both before and after, and only the capital right is gained. The company
    // page closes when canManage is lost, not whenever it is absent, so it stays open here.
    after.canAccessCapital = true;
    before.canAccessCapital = false;
    EXPECT_EQ(settingsClosing(before, after, S::company).sheet, S::company);
}

TEST(SettingsDirectoryRulesTest, SheetRawValuesRoundTrip)
{
    QSet<QString> raws;
    for (SettingsSheet sheet : SettingsSheets::all()) {
        const QString raw = SettingsSheets::rawValue(sheet);
        raws.insert(raw);
        // Reading a raw value back must give the same page, so a page that is added needs an entry
        // in both directions.
        EXPECT_EQ(SettingsSheets::fromRawValue(raw), sheet) << raw.toStdString();
    }
    // The set holds distinct values only, so two pages sharing one raw value would bring the count
    // below 12.
    EXPECT_EQ(raws.size(), 12);
    EXPECT_TRUE(raws.contains(QStringLiteral("export")));
    // The match is exact: a capital letter, a trailing space or an empty string finds nothing. Nor
    // does "ledgerExport", the enumerator's own name, as it is not a raw value.
    for (const char *other : { "Profile", "export ", "", "ledgerExport" })
        EXPECT_EQ(SettingsSheets::fromRawValue(QLatin1String(other)), std::nullopt) << other;
}

} // namespace
