#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include "capital/CapitalPageSheet.h"
#include "finance/OverviewRecordsSheet.h"
#include "ledger/CapitalLedgerRecordSheet.h"
#include "ledger/TransactionDetailView.h"
#include "shell/LedgerScreen.h"
#include "shell/WorkspaceSheets.h"
#include "shell/WorkspaceView.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>

namespace {

// A company whose capital book holds contribution "c1" of participant "p9", recorded as "cc",
// and whose dividend book holds payment "dm1" of participant "p7", recorded as "pay"; the member
// sees the company, its capital and its dividends.
class TransactionDetailLinksTest : public OfflineStoreTest
{
protected:
    void SetUp() override
    {
        using namespace SnapshotBuilders;
        WorkspaceSheets::registerFactories();
        LedgerSnapshot s = SnapshotBuilders::snapshot(member("m1", "owner"));
        s.currentMember.permissions
            = QList<QString>{ "viewCompany", "viewDividends", "viewCapital" };
        s.members = { s.currentMember };
        s.accounts = { account("A", { "CNY" }, { { "CNY", 0 } }) };
        LedgerTransaction contribution
            = record("cc", "capitalContribution", "2025-03-01", { leg("A", "CNY", 500) });
        contribution.capitalContributionID = "c1";
        LedgerTransaction payment
            = record("pay", "distribution", "2025-03-02", { leg("A", "CNY", -200) });
        payment.dividendMovementID = "dm1";
        s.transactions = { contribution, payment };
        CapitalState capital;
        CapitalContribution c1;
        c1.id = "c1";
        c1.participantID = "p9";
        c1.currency = "CNY";
        capital.contributions = { c1 };
        s.capital = capital;
        DividendState dividends;
        DividendMovement dm1;
        dm1.id = "dm1";
        dm1.participantID = "p7";
        dm1.kind = "payment";
        dm1.currency = "CNY";
        dividends.movements = { dm1 };
        s.dividends = dividends;
        setSnapshot(s);
    }

    std::optional<LedgerTransaction> recordOf(const QString &id)
    {
        for (const LedgerTransaction &t : store().snapshot()->transactions) {
            if (t.id == id)
                return t;
        }
        return std::nullopt;
    }

    // The link's sheet opens on the record's participant and book, at the linked page's size.
    static void expectBookOpens(TransactionDetailView &detail, QPushButton *link, CapitalTab tab,
                                const QString &participant)
    {
        link->click();
        auto *sheet = qobject_cast<CapitalPageSheet *>(detail.bookSheet());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->requestedSize(), QSize(840, 600));
        EXPECT_EQ(sheet->page()->state().inputs().initialTab, tab);
        EXPECT_EQ(sheet->page()->state().inputs().initialParticipantID, participant);
        EXPECT_EQ(sheet->page()->state().inputs().initialCurrency, QStringLiteral("CNY"));
        sheet->dismiss();
    }
};

// A capital contribution opened from the summary's drill-down shows "View in Capital", which
// opens the capital page on its contributions at the contributor.
TEST_F(TransactionDetailLinksTest, ACapitalContributionFromTheSummaryLinksToItsCapitalPage)
{
    OverviewDrilldown scope;
    scope.id = QUuid::createUuid();
    scope.transactionIDs = { "cc", "pay" };
    OverviewRecordsSheet sheet(store(), scope, {});
    sheet.show();
    sheet.showRecord(QStringLiteral("cc"));
    QApplication::processEvents();
    TransactionDetailView *detail = sheet.detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->capitalLink()->isVisibleTo(&sheet));
    EXPECT_FALSE(detail->dividendLink()->isVisibleTo(&sheet));
    expectBookOpens(*detail, detail->capitalLink(), CapitalTab::contributions, "p9");

    sheet.showRecord(QStringLiteral("pay"));
    QApplication::processEvents();
    ASSERT_NE(sheet.detail(), nullptr);
    EXPECT_TRUE(sheet.detail()->dividendLink()->isVisibleTo(&sheet));
    EXPECT_FALSE(sheet.detail()->capitalLink()->isVisibleTo(&sheet));
    expectBookOpens(*sheet.detail(), sheet.detail()->dividendLink(), CapitalTab::dividends, "p7");
}

// The record sheets of a capital contribution and of a dividend movement show the same links.
TEST_F(TransactionDetailLinksTest, TheBooksRecordSheetsShowTheirLinks)
{
    struct Case
    {
        const char *record;
        bool capital;
        CapitalTab tab;
        const char *participant;
    } cases[] = { { "cc", true, CapitalTab::contributions, "p9" },
                  { "pay", false, CapitalTab::dividends, "p7" } };
    for (const Case &c : cases) {
        QStringList receipts;
        QWidget opener;
        opener.resize(1160, 760);
        opener.show();
        CapitalLedgerRecordSheet sheet(
            store(), [this, id = QString::fromLatin1(c.record)] { return recordOf(id); }, &receipts,
            QStringLiteral("restricted"), &opener);
        sheet.show();
        QApplication::processEvents();
        auto *detail = sheet.findChild<TransactionDetailView *>();
        ASSERT_NE(detail, nullptr) << c.record;
        QPushButton *link = c.capital ? detail->capitalLink() : detail->dividendLink();
        EXPECT_TRUE(link->isVisibleTo(&sheet)) << c.record;
        EXPECT_FALSE(
            (c.capital ? detail->dividendLink() : detail->capitalLink())->isVisibleTo(&sheet))
            << c.record;
        expectBookOpens(*detail, link, c.tab, QString::fromLatin1(c.participant));
    }
}

// Without the right to view a book, its link is not offered.
TEST_F(TransactionDetailLinksTest, NoLinkWithoutTheRightToViewTheBook)
{
    LedgerSnapshot s = *store().snapshot();
    s.currentMember.permissions = QList<QString>{ "viewCompany" };
    s.members = { s.currentMember };
    setSnapshot(s);
    for (const char *id : { "cc", "pay" }) {
        TransactionDetailView detail(store(), *recordOf(QString::fromLatin1(id)), {});
        detail.show();
        QApplication::processEvents();
        EXPECT_FALSE(detail.capitalLink()->isVisible()) << id;
        EXPECT_FALSE(detail.dividendLink()->isVisible()) << id;
    }
}

// The capital sheet a member opened from a record in the ledger belongs to the window, not to
// the record's pane: the pane is made again as the window crosses the width where the detail
// moves beside the list, as the language changes and as a reversal arrives, and the sheet stays
// through each. It goes when the right to view its book goes, or the record does.
TEST_F(TransactionDetailLinksTest, ALinksSheetStaysUntilClosedOrWhatItShowsGoes)
{
    QTemporaryDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    QWidget window;
    auto *workspace = new WorkspaceView(store(), snapshot(), defaults);
    (new QVBoxLayout(&window))->addWidget(workspace);
    window.resize(1200, 760);
    window.show();
    const auto settle = [] {
        for (int round = 0; round < 4; ++round)
            QApplication::processEvents();
    };
    const auto showSnapshot = [&](const LedgerSnapshot &next) {
        setSnapshot(next);
        workspace->setSnapshot(next);
        settle();
    };
    const auto pane = [&]() -> TransactionDetailView * {
        LedgerScreen *screen = workspace->ledgerScreen();
        return screen && screen->panel() ? screen->panel()->findChild<TransactionDetailView *>()
                                         : nullptr;
    };
    const auto openSheet = [&]() -> QPointer<QDialog> {
        workspace->setContainerSize(QSize(1200, 760));
        workspace->choosePage(WorkspacePage::ledger);
        workspace->setSelectedTransaction(QStringLiteral("cc"));
        settle();
        if (!pane())
            return nullptr;
        pane()->capitalLink()->click();
        return pane()->bookSheet();
    };

    const QPointer<QDialog> sheet = openSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->isVisible());
    LedgerTransaction reversal = SnapshotBuilders::record(
        "rv", "capitalContribution", "2025-03-05", { SnapshotBuilders::leg("A", "CNY", -500) });
    reversal.reversalOf = QStringLiteral("cc");
    struct Rebuild
    {
        const char *what;
        bool newPane;
        std::function<void()> apply;
    };
    const Rebuild rebuilds[] = {
        { "the window narrower than the detail beside the list", true,
          [&] {
              workspace->setContainerSize(QSize(1000, 760));
          } },
        { "the window wide again", true,
          [&] {
              workspace->setContainerSize(QSize(1200, 760));
          } },
        { "a language change", true,
          [&] {
              store().setAppLanguage(QStringLiteral("vi-VN"));
          } },
        { "a reversal arriving", false,
          [&] {
              LedgerSnapshot next = snapshot();
              next.transactions.append(reversal);
              for (LedgerTransaction &t : next.transactions) {
                  if (t.id == QLatin1String("cc"))
                      t.reversedBy = QStringLiteral("rv");
              }
              showSnapshot(next);
          } },
    };
    for (const Rebuild &rebuild : rebuilds) {
        SCOPED_TRACE(rebuild.what);
        const QPointer<TransactionDetailView> before = pane();
        ASSERT_TRUE(before);
        rebuild.apply();
        settle();
        if (rebuild.newPane) {
            EXPECT_TRUE(!before || before != pane()) << "the pane was kept";
        }
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->isVisible());
        ASSERT_TRUE(pane());
        EXPECT_EQ(pane()->bookSheet(), sheet.data());
    }

    // The right to view the capital goes: so does the sheet.
    const LedgerSnapshot withRight = snapshot();
    LedgerSnapshot withoutRight = withRight;
    withoutRight.currentMember.permissions = QList<QString>{ "viewCompany", "viewDividends" };
    withoutRight.members = { withoutRight.currentMember };
    showSnapshot(withoutRight);
    EXPECT_TRUE(!sheet || !sheet->isVisible());

    // The record goes (no longer the member's to see): so does a sheet opened anew.
    showSnapshot(withRight);
    const QPointer<QDialog> again = openSheet();
    ASSERT_TRUE(again);
    LedgerSnapshot withoutRecord = withRight;
    withoutRecord.transactions.removeIf(
        [](const LedgerTransaction &t) { return t.id == QLatin1String("cc"); });
    showSnapshot(withoutRecord);
    EXPECT_TRUE(!again || !again->isVisible());
}

} // namespace
