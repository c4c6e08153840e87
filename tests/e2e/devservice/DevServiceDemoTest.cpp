// The sample company.
#include "DevServiceFixture.h"

#include "books/DividendAccounting.h"
#include "language/AppLanguage.h"
#include "rules/DividendAccess.h"
#include "rules/FinancialFeaturePolicy.h"

namespace {

using DemoTest = DevServiceTest;

// Starts one sample company for each pair of supported locale and profile. The map gives the role
// the session must report for each profile; only "viewer" gets a differently named one, "partner".
TEST_F(DemoTest, EveryProfileAndLocaleOpensAConsistentCompany)
{
    const QMap<QString, QString> roles{ { "viewer", "partner" },
                                        { "finance", "finance" },
                                        { "employee", "employee" },
                                        { "owner", "owner" } };
    for (const QString &locale : AppLanguage::supportedLocales()) {
        for (auto profile = roles.cbegin(); profile != roles.cend(); ++profile) {
            const AuthResponse demoSession = demo(profile.key(), locale);
            const LedgerSnapshot &s = demoSession.snapshot;
            SCOPED_TRACE((locale + " " + profile.key()).toStdString());
            // Must be an ASSERT: the lines after it dereference the optional, so going on without
            // a value would be undefined behaviour.
            ASSERT_TRUE(s.company.demo.has_value());
            EXPECT_EQ(s.company.demo->version, 8);
            EXPECT_EQ(s.company.demo->locale, locale);
            EXPECT_EQ(s.currentMember.role, profile.value());

            // Balances are the sums of the legs, never negative, in the accounts' currencies.
            QMap<QString, QMap<QString, qint64>> sums;
            // Rebuilds each balance from nothing but the legs, keyed by account and then currency.
            // Legs of 500 and -200 on one account in one currency must give a stored balance of
            // 300.
            for (const LedgerTransaction &t : s.transactions) {
                for (const LedgerLeg &leg : t.legs)
                    sums[leg.accountID][leg.currency] += leg.amountMinor;
            }
            QSet<QString> currencies;
            for (const Account &account : s.accounts) {
                for (auto b = account.balances.cbegin(); b != account.balances.cend(); ++b) {
                    // operator[] yields 0 for an account or currency without legs, so a balance
                    // that no leg explains passes only when it is zero.
                    EXPECT_EQ(b.value(), sums[account.id][b.key()]) << account.name.toStdString();
                    EXPECT_GE(b.value(), 0);
                    EXPECT_TRUE(account.currencies.contains(b.key()));
                    currencies.insert(b.key());
                }
            }
            // The set gathers currencies over all accounts, so the three may be spread across the
            // company. One of them must be JPY or VND, which have no decimal subunit, so the
            // sample also covers amounts whose minor unit is the whole unit.
            EXPECT_GE(currencies.size(), 3);
            EXPECT_TRUE(currencies.contains("JPY") || currencies.contains("VND"));
            EXPECT_GE(s.transactions.size(), 100);
            EXPECT_GE(s.members.size(), 4);
            EXPECT_GE(s.categories.size(), 10);
        }
    }
}

TEST_F(DemoTest, SampleDataSpeaksTheLocaleAndHasAnEmployeeAccount)
{
    const LedgerSnapshot vi = demo("owner", "vi-VN").snapshot;
    EXPECT_EQ(vi.company.name, QString::fromUtf8("Công ty TNHH Thương mại Mẫu"));
    bool employeeAccount = false;
    // One employee account anywhere in the list is enough; the flag stays true once set.
    for (const Account &account : vi.accounts)
        employeeAccount = employeeAccount || account.isEmployeeAccount();
    EXPECT_TRUE(employeeAccount);
    // value_or turns a missing preset into an empty string, so a category fails whether its
    // presetID is absent or empty.
    for (const Category &category : vi.categories)
        EXPECT_FALSE(category.presetID.value_or(QString()).isEmpty());
}

TEST_F(DemoTest, FinanceProfileHoldsAWorkingDividendBook)
{
    for (const QString &locale : AppLanguage::supportedLocales()) {
        SCOPED_TRACE(locale.toStdString());
        const LedgerSnapshot s = demo("finance", locale).snapshot;
        const Member &me = s.currentMember;
        EXPECT_TRUE(me.canViewDividends() && me.canSettleDividends() && me.canPostDividends()
                    && me.canCorrectDividends() && me.canExportDividends());
        ASSERT_TRUE(s.dividends);
        const DividendState &book = *s.dividends;
        // The sizes are asserted, not just expected, because the checks below index into these
        // lists. They also rely on list order: the owner comes first and the investor second.
        ASSERT_EQ(book.participants.size(), 2);
        // The owner's participant is linked to the owner's login; the investor to none.
        EXPECT_TRUE(book.participants[0].memberID);
        EXPECT_FALSE(book.participants[1].memberID);
        // Each person keeps the id of the capital book in the dividend book.
        ASSERT_TRUE(s.capital);
        ASSERT_EQ(s.capital->participants.size(), 2);
        EXPECT_EQ(book.participants[0].id, s.capital->participants[0].id);
        EXPECT_EQ(book.participants[1].id, s.capital->participants[1].id);
        ASSERT_EQ(book.batches.size(), 1);
        ASSERT_EQ(book.movements.size(), 2);
        const DividendBatch &batch = book.batches[0];
        // The owner's share must be partly paid, strictly between nothing and the full line: of a
        // line of 100, 40 unpaid passes, while 0 and 100 both fail. The comparison takes lines[0]
        // as the line of participants[0], so keep the two in step.
        const qint64 unpaid
            = DividendAccounting::unpaid(batch.id, book.participants[0].id, book, std::nullopt);
        EXPECT_GT(unpaid, 0);
        EXPECT_LT(unpaid, batch.lines[0].amountMinor);
        // The second movement must be an advance that is not used up yet, so the order of the
        // movements matters here too.
        EXPECT_GT(DividendAccounting::advanceRemaining(book.movements[1].id, book, std::nullopt),
                  0);
        // Both settlements have their ledger entries, and the member may pay from an account.
        for (const DividendMovement &m : book.movements)
            EXPECT_TRUE(m.transactionID);
        EXPECT_FALSE(DividendAccess::accounts(s, batch.currency).isEmpty());
    }
    // The owner's profile reads the same book.
    EXPECT_TRUE(demo("owner", "en-US").snapshot.dividends);
}

TEST_F(DemoTest, TheCapitalAreaShowsToEachProfileAsItsRightsAllow)
{
    // The features are not set in a fresh sample, so the books' own flags open the area.
    using Tab = CapitalModuleTab;
    const struct
    {
        const char *profile;
        QList<CapitalModuleTab> tabs;
    } cases[] = {
        { "finance", { Tab::overview, Tab::contributions, Tab::dividends } },
        { "viewer", { Tab::overview, Tab::contributions, Tab::dividends } },
        // The owner has no capital rights of its own; the role reads the dividends.
        { "owner", { Tab::dividends } },
        { "employee", {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profile);
        const LedgerSnapshot s = demo(c.profile, "en-US").snapshot;
        // Passes when there are no settings or when featuresConfigured is explicitly false. A flag
        // left unset counts as true through value_or and fails.
        EXPECT_FALSE(s.financialSettings && s.financialSettings->featuresConfigured.value_or(true));
        // List equality includes order, so the tabs above must be written in the order activeTabs
        // returns them.
        EXPECT_EQ(FinancialFeaturePolicy::activeTabs(s), c.tabs);
        // Navigation must show exactly when some tab is active; the employee's empty list
        // therefore expects false.
        EXPECT_EQ(FinancialFeaturePolicy::showsCapitalNavigation(s), !c.tabs.isEmpty());
    }
}

TEST_F(DemoTest, SnapshotOrderIsStableBetweenReads)
{
    const AuthResponse session = demo("finance");
    const RawReply first = call("GET", "v1/snapshot", std::nullopt, session.token);
    const RawReply second = call("GET", "v1/snapshot", std::nullopt, session.token);
    // Compares raw bytes, so a mere reordering of rows between two reads fails even if the decoded
    // data would mean the same.
    EXPECT_EQ(first.body, second.body);
    // The sign-in reply must carry the same snapshot as a later read. This holds only while
    // nothing changes the company in between.
    EXPECT_EQ(snapshotOf(first), session.snapshot);
    for (const LedgerTransaction &t : session.snapshot.transactions)
        EXPECT_EQ(t.createdAt.size(), 24) << t.createdAt.toStdString();
}

TEST_F(DemoTest, RefusesUnknownLocalesAndProfiles)
{
    // The third body has a supported locale, so its refusal must come from the profile. The bodies
    // go through call() because demo() expects status 200 and would record a failure itself.
    for (const QJsonObject &body :
         { QJsonObject{ { "locale", "fr-FR" } }, QJsonObject{ { "locale", "en" } },
           QJsonObject{ { "locale", "en-US" }, { "profile", "root" } } }) {
        const RawReply reply = call("POST", "v1/demo", body);
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(errorCode(reply), "invalid_input");
    }
}

TEST_F(DemoTest, EachStartIsAFreshCompany)
{
    const AuthResponse a = demo("owner");
    const AuthResponse b = demo("owner");
    EXPECT_NE(a.snapshot.company.id, b.snapshot.company.id);
    // Asked with the first session's token after both starts, so a count of one shows that the
    // second company was not added to the first login. A missing "companies" field reads as an
    // empty array and fails too.
    const QJsonArray companies
        = json(call("GET", "v1/me/companies", std::nullopt, a.token)).value("companies").toArray();
    EXPECT_EQ(companies.size(), 1);
}

} // namespace
