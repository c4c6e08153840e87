#include "settings/BookkeepingSetupModel.h"
#include "period/LedgerClock.h"
#include "store/LedgerStore.h"
#include "support/SnapshotBuilders.h"
#include "support/StoreTesting.h"

#include "JakartaStoreTest.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace SnapshotBuilders;

// A store that reaches no service, showing one snapshot, on a fixed day in Jakarta.
class BookkeepingSetupModelTest : public JakartaStoreTest
{
protected:
    // Accounts a and b; the member sees both, or only b through a grant.
    static LedgerSnapshot company(QList<LedgerTransaction> transactions, bool seesAll = true)
    {
        Member owner = member("m1", "owner");
        owner.permissions = QList<QString>{ "viewCompany", "manageCompany", "viewCapital" };
        LedgerSnapshot s = snapshot(seesAll ? owner : grantedMember("m1", { { "b", { "view" } } }));
        s.accounts = { account("a", { "USD" }, {}), account("b", { "USD" }, {}) };
        s.transactions = std::move(transactions);
        FinancialSettings settings;
        settings.revision = 3;
        s.financialSettings = settings;
        return s;
    }
};

TEST_F(BookkeepingSetupModelTest, TheFirstAppearanceOffersTheLatestPossibleStart)
{
    const QDate today(2026, 3, 15);
    struct Case
    {
        const char *what;
        LedgerSnapshot snapshot;
        QDate expected;
        const char *mode;
    } cases[] = {
        { "no entries", company({}), today, "fromBeginning" },
        { "an entry in the past",
          company({ record("t", "expense", "2026-02-10", { leg("a", "USD", -1) }) }),
          QDate(2026, 2, 10), "fromExisting" },
        { "an entry after today",
          company({ record("t", "expense", "2026-04-01", { leg("a", "USD", -1) }) }), today,
          "fromExisting" },
        { "only visible accounts count",
          company({ record("t1", "expense", "2026-01-05", { leg("a", "USD", -1) }),
                    record("t2", "expense", "2026-02-20", { leg("b", "USD", -1) }) },
                  false),
          QDate(2026, 2, 20), "fromExisting" },
        { "a day that does not exist is ignored",
          company({ record("t", "expense", "2026-02-30", { leg("a", "USD", -1) }) }), today,
          "fromExisting" },
    };
    for (const Case &c : cases) {
        m_store->showPreview(c.snapshot);
        BookkeepingSetupModel model(*m_store);
        EXPECT_EQ(model.maximumDate(), c.expected) << c.what;
        model.appear();
        EXPECT_EQ(model.startDate(), c.expected) << c.what;
        EXPECT_EQ(model.mode(), c.mode) << c.what;
        EXPECT_EQ(model.revision(), 3) << c.what;
        // Later appearances keep what the member chose; a member who may not manage the
        // company chooses nothing.
        model.setStartDate(c.expected.addDays(-3));
        model.appear();
        EXPECT_EQ(model.startDate(), m_store->canManage() ? c.expected.addDays(-3) : c.expected)
            << c.what;
    }
}

TEST_F(BookkeepingSetupModelTest, AConfirmedStartIsShownAndNeverSentAgain)
{
    LedgerSnapshot started = company({});
    started.financialSettings->bookkeepingStartDate = QStringLiteral("2026-01-01");
    m_store->showPreview(started);
    BookkeepingSetupModel model(*m_store);
    model.appear();
    EXPECT_TRUE(model.confirmed());
    EXPECT_EQ(model.confirmedStartDate(), "2026-01-01");
    EXPECT_FALSE(model.confirmedMode()); // no stored mode: no mode row
    EXPECT_FALSE(model.showsPrimary());
    model.confirm();
    EXPECT_FALSE(model.saving());
    EXPECT_FALSE(model.pending());
}

TEST_F(BookkeepingSetupModelTest, FollowUpSheetsOpenOnlyWhenTheirButtonsWork)
{
    m_store->showPreview(company({}));
    BookkeepingSetupModel model(*m_store);
    model.appear();
    model.setSheet(SetupDestination::capital());
    EXPECT_EQ(model.sheet(), SetupDestination::capital()); // the owner manages capital
    model.setSheet(std::nullopt);

    model.showUnconfirmedPreview();
    EXPECT_FALSE(model.formEnabled());
    EXPECT_EQ(model.primaryTitle(), "Check original request result");
    model.setSheet(SetupDestination::accounts());
    model.setSheet(SetupDestination::opening("a", "USD"));
    EXPECT_FALSE(model.sheet()); // both wait for the held command
    model.setSheet(SetupDestination::capital());
    EXPECT_EQ(model.sheet(), SetupDestination::capital());

    // Closing with a held command asks; "keep editing" keeps the page and the command.
    QSignalSpy closed(&model, &BookkeepingSetupModel::dismissRequested);
    model.close();
    EXPECT_TRUE(model.confirmClose());
    model.setConfirmClose(false);
    EXPECT_TRUE(model.pending());
    EXPECT_EQ(closed.count(), 0);

    // Losing the capital right closes only the capital sheet.
    LedgerSnapshot employee = company({});
    employee.currentMember = member("m1", "employee");
    employee.currentMember.permissions = QList<QString>{ "record" };
    m_store->showPreview(employee);
    EXPECT_FALSE(model.sheet());
    EXPECT_EQ(closed.count(), 0);

    // Another company closes the page and forgets the command.
    LedgerSnapshot other = company({});
    other.company.id = QStringLiteral("c2");
    m_store->showPreview(other);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(model.pending());
}

} // namespace
