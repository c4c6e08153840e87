// Financial settings: feature switches, the bookkeeping start and their revision.
#include "BooksFixture.h"

namespace {

using SettingsTest = BooksTest;

FinancialSettingsCommand configure(qint64 revision, bool contributions, bool dividends)
{
    return { "configure", revision, BooksTest::newKey(), contributions, dividends, {}, {} };
}

FinancialSettingsCommand initialize(qint64 revision, const QString &start)
{
    return { "initialize", revision, BooksTest::newKey(),           {},
             {},           start,    QStringLiteral("fromExisting") };
}

TEST_F(SettingsTest, ConfigureAndInitializeRaiseTheRevision)
{
    LedgerSnapshot s = accepted(settings(owner.token, configure(0, true, false)));
    ASSERT_TRUE(s.financialSettings);
    EXPECT_EQ(s.financialSettings->revision, 1);
    EXPECT_TRUE(s.financialSettings->contributionsEnabled);
    EXPECT_FALSE(s.financialSettings->dividendsEnabled);
    EXPECT_EQ(s.financialSettings->featuresConfigured, true);

    // The opening balance of the fixture is dated 2026-01-01: the start may not lie after it.
    EXPECT_EQ(errorCode(settings(owner.token, initialize(1, "2026-06-01"))),
              "financial_start_date_conflict");
    // Nor before it: the opening balance is the balance on the start date, not after it.
    EXPECT_EQ(errorCode(settings(owner.token, initialize(1, "2025-12-01"))),
              "financial_opening_date_mismatch");
    s = accepted(settings(owner.token, initialize(1, "2026-01-01")));
    EXPECT_EQ(s.financialSettings->revision, 2);
    EXPECT_EQ(s.financialSettings->bookkeepingStartDate, "2026-01-01");
    EXPECT_EQ(s.financialSettings->initializationMode, "fromExisting");
    EXPECT_TRUE(s.financialSettings->initializedAt);

    struct Case
    {
        const char *name;
        QString token;
        FinancialSettingsCommand command;
        int status;
        const char *code;
    } cases[] = {
        { "stale revision", owner.token, configure(1, true, true), 409,
          "financial_settings_revision_conflict" },
        { "second start", owner.token, initialize(2, "2026-01-01"), 409,
          "financial_settings_initialized" },
        { "not a calendar day",
          owner.token,
          { "initialize", 2, newKey(), {}, {}, "2026-13-01", "fromBeginning" },
          400,
          "invalid_input" },
        { "one switch only",
          owner.token,
          { "configure", 2, newKey(), true, {}, {}, {} },
          400,
          "invalid_input" },
        { "no manage right", demo("finance").token, configure(2, true, true), 403, "forbidden" },
    };
    for (const Case &c : cases)
        expectRefused(settings(c.token, c.command), c);
}

TEST_F(SettingsTest, TheStartDateGuardsEntries)
{
    const LedgerSnapshot started = accepted(settings(owner.token, initialize(0, "2026-01-01")));
    // Starting the books switches no feature off.
    EXPECT_TRUE(started.financialSettings->contributionsEnabled);
    EXPECT_TRUE(started.financialSettings->dividendsEnabled);
    EXPECT_EQ(started.financialSettings->featuresConfigured, false);
    TransactionInput early;
    early.kind = "income";
    early.date = "2025-12-31";
    early.currency = "USD";
    early.amountMinor = 5;
    early.targetAccountID = mainID;
    early.idempotencyKey = newKey();
    EXPECT_EQ(errorCode(send("POST", "v1/transactions", Json::encode(early), director)),
              "financial_before_start_date");

    // An opening balance is dated on the start day (after reversing the fixture's own).
    const LedgerSnapshot s = current(director);
    const Reversal undo{ "restart", newKey(), "2026-01-01" };
    accepted(send("POST", "v1/transactions/" + s.transactions.first().id + "/reverse",
                  Json::encode(undo), director));
    TransactionInput opening = early;
    opening.kind = "opening";
    opening.date = "2026-01-02";
    opening.idempotencyKey = newKey();
    EXPECT_EQ(errorCode(send("POST", "v1/transactions", Json::encode(opening), director)),
              "financial_opening_date_mismatch");
}

TEST_F(SettingsTest, ARetryReplaysAlthoughTheRevisionMoved)
{
    const FinancialSettingsCommand command = configure(0, false, true);
    svc().armFault("POST", "v1/financial-settings/commands", "drop");
    EXPECT_TRUE(settings(owner.token, command).transportFailed);
    const LedgerSnapshot s = accepted(settings(owner.token, command));
    EXPECT_EQ(s.financialSettings->revision, 1);
    EXPECT_TRUE(s.financialSettings->dividendsEnabled);
}

TEST_F(SettingsTest, AStartAfterTheLatestTodayAnywhereIsRefused)
{
    // A company with no entries, so that only the day itself can stand in the way.
    const AuthResponse lan = approvedOwner("lan@example.com", "Lan Studio");
    const QDate latestToday = QDateTime::currentDateTimeUtc().addSecs(14 * 3600).date();
    const auto start = [](const QDate &day) {
        return initialize(0, day.toString(Qt::ISODate));
    };
    const RawReply tomorrow = settings(lan.token, start(latestToday.addDays(1)));
    EXPECT_EQ(tomorrow.status, 409);
    EXPECT_EQ(errorCode(tomorrow), "financial_start_date_conflict");
    // The day at UTC+14 is still today for someone: it is accepted even where UTC is behind.
    const LedgerSnapshot s = accepted(settings(lan.token, start(latestToday)));
    EXPECT_EQ(s.financialSettings->bookkeepingStartDate, latestToday.toString(Qt::ISODate));
}

} // namespace
