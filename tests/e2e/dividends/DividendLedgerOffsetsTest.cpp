// What the ledger shows of the dividend book after real movements through the local service:
// the records that moved money with their titles and colours, the offsets that moved none as
// settlement lines, and in a record's detail the offsets tied to its allocation or advance.
#include "e2e/MemberBooksFixture.h"

#include "ledger/DistributionSettlementSection.h"
#include "ledger/LedgerPageData.h"
#include "ledger/TransactionDetailView.h"
#include "period/LedgerDatePresentation.h"
#include "shared/LedgerRowText.h"

namespace {

class DividendLedgerOffsetsTest : public DividendBookTest
{
protected:
    void SetUp() override
    {
        DividendBookTest::SetUp();
        arrangeCompany({ "viewCompany", "manageCompany", "viewDividends", "settleDividends",
                         "postDividends", "correctDividends" },
                       kDividendBookActions);
        if (!HasFatalFailure())
            openBook();
    }

    const DividendState &book() const { return *store->snapshot()->dividends; }

    // Sends a movement for a participant and answers the movement the book then holds last.
    DividendMovement move(const QString &action, const QString &participant, qint64 amount,
                          bool paid, std::optional<QString> advance = std::nullopt)
    {
        DividendCommand c = command(action);
        c.participantID = participant;
        c.amountMinor = amount;
        if (action == u"pay" || action == u"apply")
            c.batchID = batchID;
        if (paid)
            c.accountID = mainID;
        c.advanceID = std::move(advance);
        send(c);
        return book().movements.last();
    }

    void reverse(const QString &movementID)
    {
        DividendCommand c = command(QStringLiteral("reverse"));
        c.movementID = movementID;
        c.note = QStringLiteral("Entered in error");
        send(c);
    }

    const LedgerTransaction *record(const QString &id) const
    {
        for (const LedgerTransaction &t : store->snapshot()->transactions) {
            if (t.id == id)
                return &t;
        }
        return nullptr;
    }

    // The texts of the offsets section in the detail pane of a record; empty when it has none.
    QStringList detailOffsets(const QString &transactionID)
    {
        const LedgerTransaction *t = record(transactionID);
        if (!t)
            return { QStringLiteral("no such record") };
        TransactionDetailView pane(*store, *t, {});
        const auto *section = pane.findChild<DistributionSettlementSection *>();
        if (!section)
            return { QStringLiteral("no section") };
        return section->showsSection() ? section->texts() : QStringList{};
    }

    qint64 mainBalance() const
    {
        for (const Account &a : store->snapshot()->accounts) {
            if (a.id == mainID)
                return a.balance("USD");
        }
        return -1;
    }
};

TEST_F(DividendLedgerOffsetsTest, RecordsShowTheirTitlesAndTheOffsetsOfTheirAllocationOrAdvance)
{
    const DividendMovement advance = move(QStringLiteral("advance"), an, 2'000, true);
    const DividendMovement offset = move(QStringLiteral("apply"), an, 1'500, false, advance.id);
    const DividendMovement payment = move(QStringLiteral("pay"), an, 3'000, true);
    const DividendMovement giveBack = move(QStringLiteral("return"), an, 500, true, advance.id);
    const DividendMovement other = move(QStringLiteral("pay"), binh, 1'000, true);
    ASSERT_TRUE(advance.transactionID && payment.transactionID && giveBack.transactionID
                && other.transactionID);
    EXPECT_FALSE(offset.transactionID) << "an offset moves no money";
    // Only the movements of money reached the account.
    EXPECT_EQ(mainBalance(), 1'000'000 - 2'000 - 3'000 + 500 - 1'000);

    // The ledger rows of the month: each record titled and coloured by its direction.
    struct Row
    {
        QString transactionID;
        const char *title;
        const char *colour;
    };
    const Row rows[] = {
        { *advance.transactionID, "Dividend advance · An", "expense" },
        { *payment.transactionID, "Dividend paid · An", "expense" },
        { *giveBack.transactionID, "Dividend advance return · An", "income" },
        { *other.transactionID, "Dividend paid · Binh", "expense" },
    };
    for (const Row &row : rows) {
        const LedgerTransaction *t = record(row.transactionID);
        ASSERT_TRUE(t);
        const LedgerRowText text(*t, *store->snapshot(), "en-US", {}, {}, LedgerFlowDirection::all);
        EXPECT_EQ(text.title, QString::fromUtf8(row.title));
        EXPECT_EQ(text.colorKind(), QString::fromLatin1(row.colour)) << row.title;
    }

    // The offset is a line of its own among them, with its allocation and its advance.
    const LedgerPageSource source(store->snapshot());
    const LedgerPageData page = LedgerPageData::derive(source, LedgerBrowseState{}, "en-US", true);
    ASSERT_EQ(page.settlements.size(), 1);
    const LedgerSettlementRecord &line = page.settlements.first();
    EXPECT_EQ(line.movementID, offset.id);
    EXPECT_EQ(line.participantName, QStringLiteral("An"));
    EXPECT_EQ(line.amountMinor, 1'500);
    EXPECT_EQ(line.batchPeriod, std::optional(today().left(7)));
    EXPECT_EQ(line.advanceDate, std::optional(today()));
    qsizetype listed = 0;
    for (const LedgerDisplayEntry &entry : page.entries)
        listed += entry.id() == line.id() ? 1 : 0;
    EXPECT_EQ(listed, 1);

    // In the detail: the payment shows the offsets of its allocation for An only, the advance
    // and its return the offsets that applied that advance; Binh's payment has none.
    const QString period = QStringLiteral("Allocation period · ")
        + LedgerDatePresentation::month(today().left(7), "en-US");
    const QString advanceDay = QStringLiteral("Original advance date · ")
        + LedgerDatePresentation::day(today(), "en-US");
    struct Detail
    {
        QString transactionID;
        const char *heading;
        bool listsOffset;
    };
    const Detail details[] = {
        { *payment.transactionID, "Advance offsets in this allocation", true },
        { *advance.transactionID, "Related advance offsets", true },
        { *giveBack.transactionID, "Related advance offsets", true },
        { *other.transactionID, "Advance offsets in this allocation", false },
    };
    for (const Detail &d : details) {
        SCOPED_TRACE(d.heading);
        const QStringList texts = detailOffsets(d.transactionID);
        ASSERT_GE(texts.size(), 3);
        EXPECT_EQ(texts.first(), QString::fromLatin1(d.heading));
        EXPECT_EQ(texts.contains(QStringLiteral("USD 15.00")), d.listsOffset);
        EXPECT_EQ(texts.contains(period), d.listsOffset);
        EXPECT_EQ(texts.contains(advanceDay), d.listsOffset);
        EXPECT_EQ(texts.contains(QStringLiteral("No related offsets")), !d.listsOffset);
    }

    // A reversed offset stays listed, marked; the payment's reversal shows the payment's offsets.
    reverse(offset.id);
    reverse(payment.id);
    const DividendMovement paymentReversal = book().movements.last();
    ASSERT_TRUE(paymentReversal.transactionID);
    const LedgerTransaction *undo = record(*paymentReversal.transactionID);
    ASSERT_TRUE(undo);
    const LedgerRowText undoText(*undo, *store->snapshot(), "en-US", {}, {},
                                 LedgerFlowDirection::all);
    EXPECT_TRUE(undoText.title.endsWith(QStringLiteral(" · Dividend paid · An")))
        << undoText.title.toStdString();
    EXPECT_EQ(undoText.colorKind(), QStringLiteral("income"));
    for (const QString &id : { *payment.transactionID, *paymentReversal.transactionID }) {
        const QStringList texts = detailOffsets(id);
        EXPECT_TRUE(texts.contains(QStringLiteral("USD 15.00")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Reversed")));
    }
    const LedgerPageSource after(store->snapshot());
    const LedgerPageData reversedPage
        = LedgerPageData::derive(after, LedgerBrowseState{}, "en-US", true);
    ASSERT_EQ(reversedPage.settlements.size(), 2);
    int reversals = 0;
    for (const LedgerSettlementRecord &r : reversedPage.settlements) {
        reversals += r.isReversal ? 1 : 0;
        EXPECT_EQ(r.originalApplicationID, offset.id);
        EXPECT_EQ(r.wasReversed, !r.isReversal);
    }
    EXPECT_EQ(reversals, 1);
    EXPECT_EQ(mainBalance(), 1'000'000 - 2'000 + 500 - 1'000);
}

} // namespace
