// The participant and allocation details and the allocation row: what they list, the figures of
// a line, which line actions show, when an allocation may be cancelled, and the row's states.
#include "DividendPagesFixture.h"

#include "dividends/DividendBookIndex.h"
#include "dividends/DividendDetailData.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules behind the dividend detail pages without building any widget. The tests copy
// one sample book, change a record or two and read back texts, flags and pointers into the book.
// In the sample's allocation b1 of CNY 100.00 Ana's line is settled, while Budi still has CNY
// 30.00 of his 40.00 to come, and most expected figures follow from that. Functions that return
// pointers need the book they were given to stay alive while the result is used.
const QString kDetailLocale = QStringLiteral("en-US");

// Stands in for real font metrics: 6 points a character at any size or weight, so widths can be
// worked out by hand. "CNY 100.00" has 10 characters and measures 60.
double detailMeasure(const QString &text, double, QFont::Weight)
{
    return 6.0 * text.size();
}

} // namespace

// An allocation is listed when its currency matches and it has a line for the person. Of the four
// in the book, b-usd fails the first condition and b3 the second.
TEST(DividendDetailRulesTest, PersonDetailListsTheParticipantsRecordsOfTheCurrency)
{
    DividendState book = dividendPagesBook();
    DividendBatch usd = book.batches.first();
    usd.id = "b-usd";
    usd.currency = "USD";
    DividendBatch later = book.batches.first();
    later.id = "b2";
    // A cancelled allocation stays in the list, but nothing is owed on it any more, hence the 0.00
    // below.
    later.cancelled = true;
    DividendBatch without = book.batches.first();
    without.id = "b3";
    without.createdAt = "2026-04-01T00:00:00Z";
    without.lines = { { "p2", "Budi", 10000, 10000 } };
    // The right-hand list is built in full before it replaces the old one, so reading the first
    // allocation here is sound.
    book.batches = { book.batches.first(), usd, later, without };

    const auto batches = DividendPersonDetailRules::batches(book, "CNY", "p1");
    ASSERT_EQ(batches.size(), 2);
    // Equal recording times keep the book's order.
    EXPECT_EQ(batches.at(0)->id, QStringLiteral("b1"));
    EXPECT_EQ(batches.at(1)->id, QStringLiteral("b2"));
    EXPECT_EQ(
        DividendPersonDetailRules::batchAmount(book, *batches.at(1), "p1", "CNY", kDetailLocale),
        QStringLiteral("CNY 0.00"));
    // Budi's amount is what is still unpaid, 40.00 - 10.00 applied = 30.00, and not his
    // entitlement.
    EXPECT_EQ(DividendPersonDetailRules::batchAmount(dividendPagesBook(), book.batches.first(),
                                                     "p2", "CNY", kDetailLocale),
              QStringLiteral("CNY 30.00"));
    // An allocation the book does not hold shows a dash.
    DividendBatch stranger = usd;
    stranger.id = "elsewhere";
    EXPECT_EQ(DividendPersonDetailRules::batchAmount(book, stranger, "p1", "USD", kDetailLocale),
              QStringLiteral("\u2014"));

    // The rows point into the book they came from, so the book outlives them.
    const DividendState pages = dividendPagesBook();
    const auto movements = DividendPersonDetailRules::movements(pages, "CNY", "p2");
    ASSERT_EQ(movements.size(), 2);
    EXPECT_EQ(movements.at(0)->id, QStringLiteral("ap1"));
    EXPECT_EQ(movements.at(1)->id, QStringLiteral("a1"));
    EXPECT_TRUE(DividendPersonDetailRules::movements(dividendPagesBook(), "USD", "p2").isEmpty());

    DividendParticipant active{ "p1", "Ana", std::nullopt, 0, false };
    DividendParticipant archived = active;
    archived.archived = true;
    // The one combination that shows the button. Each call after it changes a single input, so
    // each input is shown to be able to hide it.
    EXPECT_TRUE(DividendPersonDetailRules::showsAdvance(true, true, false, active));
    EXPECT_FALSE(DividendPersonDetailRules::showsAdvance(true, true, false, archived));
    EXPECT_FALSE(DividendPersonDetailRules::showsAdvance(true, true, true, active));
    EXPECT_FALSE(DividendPersonDetailRules::showsAdvance(true, false, false, active));
    EXPECT_FALSE(DividendPersonDetailRules::showsAdvance(false, true, false, active));
}

// The amount column is as wide as its widest text plus 20 points, but at least 120. That width and
// the space available then decide whether a table is shown.
TEST(DividendDetailRulesTest, AllocationTableStartsAtSevenHundredSixteenPoints)
{
    const DividendBatch batch = dividendPagesBook().batches.first();
    // Short amounts and headings: the 120-point floor.
    EXPECT_EQ(DividendBatchDetailRules::amountColumnWidth(&batch, kDetailLocale, 15, detailMeasure),
              120);
    EXPECT_EQ(
        DividendBatchDetailRules::amountColumnWidth(nullptr, kDetailLocale, 15, detailMeasure),
        120);
    // Gives width to medium-weight text alone, to show that the amounts are measured at that
    // weight.
    const auto wide = [](const QString &t, double, QFont::Weight w) {
        return w == QFont::Medium ? 15.0 * t.size() : 0.0;
    };
    // 10 characters × 15 + 20 = 170 points, which is above the floor of 120.
    EXPECT_EQ(DividendBatchDetailRules::amountColumnWidth(&batch, kDetailLocale, 15, wide),
              15.0 * QStringLiteral("CNY 100.00").size() + 20);

    EXPECT_FALSE(DividendBatchDetailRules::showsTable(120, 715, false));
    EXPECT_TRUE(DividendBatchDetailRules::showsTable(120, 716, false));
    // With the last flag set, no width is enough for the table.
    EXPECT_FALSE(DividendBatchDetailRules::showsTable(120, 5000, true));
    EXPECT_FALSE(DividendBatchDetailRules::showsTable(120, 0, false));
    // Ratios are kept in basis points: 2500 / 100 = 25.00%.
    EXPECT_EQ(DividendBatchDetailRules::ratioText(2500), QStringLiteral("25.00%"));
    EXPECT_EQ(DividendBatchDetailRules::ratioText(3333), QStringLiteral("33.33%"));
}

// Both actions need an unpaid rest on the line. On top of that, paying needs the right to post,
// and applying needs the right to settle and an open advance of the same person.
TEST(DividendDetailRulesTest, LineActionsNeedSomethingPayableAndTheRight)
{
    DividendState book = dividendPagesBook();
    // Ana holds an open advance too, though her line is settled.
    DividendMovement anaAdvance
        = dividendPagesMovement("a3", "advance", "p1", 900, "2026-01-06", "2026-01-06T09:00:00Z");
    // Without this advance Ana's line would offer no application anyway, and the first row would
    // not prove that being settled is what blocks it.
    book.movements.append(anaAdvance);
    const DividendBatch &batch = book.batches.first();
    struct Case
    {
        const char *name;
        int line;
        bool canPost, canSettle;
        bool pay, apply;
    } cases[] = {
        { "settled line: nothing, even with an advance", 0, true, true, false, false },
        { "payable with an advance: both", 1, true, true, true, true },
        { "settle right only: apply", 1, false, true, false, true },
        { "post right only: pay", 1, true, false, true, false },
    };
    for (const Case &c : cases) {
        const auto line = DividendBatchDetailRules::line(book, batch, batch.lines.at(c.line),
                                                         c.canPost, c.canSettle, kDetailLocale);
        EXPECT_EQ(line.pay, c.pay) << c.name;
        EXPECT_EQ(line.apply, c.apply) << c.name;
    }
    const auto budi
        = DividendBatchDetailRules::line(book, batch, batch.lines.at(1), true, true, kDetailLocale);
    EXPECT_EQ(budi.entitlement, QStringLiteral("CNY 40.00"));
    EXPECT_EQ(budi.applied, QStringLiteral("CNY 10.00"));
    EXPECT_EQ(budi.paid, QStringLiteral("CNY 0.00"));
    // The four figures have to agree: 40.00 - 10.00 applied - 0.00 paid = 30.00 unpaid.
    EXPECT_EQ(budi.unpaid, QStringLiteral("CNY 30.00"));

    // Without an open advance only the payment.
    DividendState used = dividendPagesBook();
    // Returning 2000 minor units, CNY 20.00, uses up what the application of 10.00 had left of
    // Budi's advance a1.
    DividendMovement rest = dividendPagesMovement("r", "return", "p2", 2000, "2026-03-04", "");
    rest.advanceID = "a1";
    used.movements.append(rest);
    const auto noAdvance = DividendBatchDetailRules::line(
        used, used.batches.first(), used.batches.first().lines.at(1), true, true, kDetailLocale);
    EXPECT_TRUE(noAdvance.pay);
    EXPECT_FALSE(noAdvance.apply);

    // Cancelled: entitlement from the line itself, no actions.
    DividendState cancelledBook;
    // Only the participants and the cancelled allocation go into this book. It has no movements,
    // so the entitlement cannot come from them.
    cancelledBook.participants = book.participants;
    DividendBatch cancelled = batch;
    cancelled.cancelled = true;
    cancelledBook.batches = { cancelled };
    const auto off = DividendBatchDetailRules::line(cancelledBook, cancelled, cancelled.lines.at(1),
                                                    true, true, kDetailLocale);
    EXPECT_EQ(off.entitlement, QStringLiteral("CNY 40.00"));
    EXPECT_FALSE(off.pay || off.apply);
    // The route takes its allocation id and currency from the batch, so a line's action cannot
    // open in another currency.
    const auto route = DividendBatchDetailRules::lineRoute("pay", batch, "p2");
    EXPECT_EQ(route.batchID, QStringLiteral("b1"));
    EXPECT_EQ(route.currency, QStringLiteral("CNY"));
    EXPECT_EQ(route.participantID, QStringLiteral("p2"));
}

// Settlements count only while they are not reversed. The loop undoes them one at a time to show
// that a single one left is enough to keep the answer true.
TEST(DividendDetailRulesTest, AReversedPaymentNoLongerBlocksCancelling)
{
    DividendState book = dividendPagesBook();
    EXPECT_TRUE(DividendBatchDetailRules::hasStandingSettlement(book, "b1"));
    // Reverse both the payment and the application.
    for (const char *id : { "pay1", "ap1" }) {
        for (DividendMovement &m : book.movements) {
            // A reversal is recorded on both sides: the original names it in reversedBy, and the
            // new movement points back through reversalOf.
            if (m.id == QLatin1String(id))
                m.reversedBy = QStringLiteral("rv-") + m.id;
        }
        DividendMovement reversal
            = dividendPagesMovement("", "reversal", "p1", 0, "2026-03-09", "2026-03-09T00:00:00Z");
        reversal.id = QStringLiteral("rv-") + QLatin1String(id);
        reversal.batchID = "b1";
        reversal.reversalOf = QLatin1String(id);
        book.movements.append(reversal);
        // After pay1 is reversed the application ap1 still stands, so the answer stays true; only
        // the second pass makes it false.
        EXPECT_EQ(DividendBatchDetailRules::hasStandingSettlement(book, "b1"),
                  QLatin1String(id) == QLatin1String("pay1"));
    }
    DividendBatch batch = book.batches.first();
    // showsCancel is given just the batch and a flag, so a standing settlement does not hide the
    // action; that question is left to hasStandingSettlement.
    EXPECT_TRUE(DividendBatchDetailRules::showsCancel(batch, true));
    EXPECT_FALSE(DividendBatchDetailRules::showsCancel(batch, false));
    batch.cancelled = true;
    EXPECT_FALSE(DividendBatchDetailRules::showsCancel(batch, true));

    const auto listed = DividendBatchDetailRules::movements(book, "b1");
    // The two originals and their two reversals: a reversed movement remains in the list.
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(listed.first()->id, QStringLiteral("rv-pay1")); // equal times: book order
    EXPECT_EQ(DividendBatchDetailRules::lineName(batch, "p2"), QStringLiteral("Budi"));
    // The name is looked up in the allocation's own lines, and a person without a line there gets
    // a dash.
    EXPECT_EQ(DividendBatchDetailRules::lineName(batch, "p9"), QStringLiteral("\u2014"));
}

// Each row gives the state and figures expected for one book and allocation. The entitlement is
// CNY 100.00 in all of them, even when there are no lines or the figures cannot be worked out.
TEST(DividendDetailRulesTest, ReportRowStates)
{
    const DividendState book = dividendPagesBook();
    DividendBatch open = book.batches.first();
    struct Case
    {
        const char *name;
        DividendState book;
        DividendBatch batch;
        const char *state;
        const char *settled;
        const char *payable;
    };
    DividendState paidUp = book;
    // 3000 minor units are Budi's last CNY 30.00, which takes the settled figure from 70.00 to
    // 100.00.
    DividendMovement pay2 = dividendPagesMovement("pay2", "payment", "p2", 3000, "2026-03-05", "");
    pay2.batchID = "b1";
    paidUp.movements.append(pay2);
    DividendBatch cancelled = open;
    cancelled.cancelled = true;
    DividendState cancelledBook = dividendPagesBook();
    cancelledBook.batches = { cancelled };
    cancelledBook.movements = { cancelledBook.movements.first() };
    DividendBatch noLines = open;
    noLines.id = "b-empty";
    // With no line left to pay, the allocation counts as fully settled.
    noLines.lines.clear();
    DividendBatch stranger = open;
    // The book has no allocation with this id, so settled and payable fall back to dashes and the
    // state stays at awaiting settlement, never at settled.
    stranger.id = "not-in-book";
    const Case cases[] = {
        { "partly paid", book, open, "Awaiting settlement", "CNY 70.00", "CNY 30.00" },
        { "fully paid", paidUp, open, "Fully settled", "CNY 100.00", "CNY 0.00" },
        { "cancelled", cancelledBook, cancelled, "Cancelled", "\u2014", "\u2014" },
        { "no lines", book, noLines, "Fully settled", "CNY 100.00", "CNY 0.00" },
        { "calculator fails", book, stranger, "Awaiting settlement", "\u2014", "\u2014" },
    };
    for (const Case &c : cases) {
        const auto texts = DividendBatchReport::texts(c.batch, c.book, kDetailLocale);
        EXPECT_EQ(texts.state, QString::fromUtf8(c.state)) << c.name;
        EXPECT_EQ(texts.entitlement, QStringLiteral("CNY 100.00")) << c.name;
        EXPECT_EQ(texts.settled, QString::fromUtf8(c.settled)) << c.name;
        EXPECT_EQ(texts.payable, QString::fromUtf8(c.payable)) << c.name;
        // The page's rows reach the same figures through its index.
        LedgerSnapshot s = dividendPagesSnapshot();
        // The row's book has to be in the snapshot before the index is built from it on the next
        // line.
        s.dividends = c.book;
        const DividendBookIndex index(&s);
        const auto indexed = DividendBatchReport::texts(c.batch, index, kDetailLocale);
        EXPECT_EQ(indexed.state, texts.state) << c.name;
        EXPECT_EQ(indexed.settled, texts.settled) << c.name;
        EXPECT_EQ(indexed.payable, texts.payable) << c.name;
    }
    DividendBatch words = open;
    // A period that is not a calendar month is shown as typed, whereas the sample's own period is
    // spelled out as month and year.
    words.period = QStringLiteral("Spring dividend");
    EXPECT_EQ(DividendBatchReport::texts(words, book, kDetailLocale).period, words.period);
    EXPECT_EQ(DividendBatchReport::texts(open, book, kDetailLocale).period,
              QStringLiteral("February 2026"));
}
