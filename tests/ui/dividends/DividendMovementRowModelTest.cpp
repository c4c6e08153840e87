// The movement row: what each kind shows (symbol, title, sign, colour, marks), which actions it
// offers to whom, and that it opens only ledger records the member may see.
#include "DividendPagesFixture.h"

#include "dividends/DividendBookIndex.h"
#include "dividends/DividendMovementRowModel.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Makes movement rows from a book index and checks what they show, which actions they offer and
// which routes they open. A row starts from a snapshot, goes through an index built on it, and is
// made for one movement id. Signs and colours are also checked directly on the movement rules,
// without a book. Rights matter at two levels, the member's permissions and the actions granted on
// the account, and most offers need both.
const QString kRowLocale = QStringLiteral("en-US");

// The book of the fixture plus a return of part of the advance and a reversed payment.
LedgerSnapshot movementRowSnapshot()
{
    LedgerSnapshot s = dividendPagesSnapshot();
    DividendState &book = *s.dividends;
    // A return of 5.00 on the advance a1, tied to it by `advanceID`. It leaves part of that
    // advance open, which the action and return tests rely on.
    DividendMovement ret
        = dividendPagesMovement("r1", "return", "p2", 500, "2026-03-04", "2026-03-04T09:00:00Z");
    ret.advanceID = "a1";
    ret.transactionID = "t-r1";
    book.movements.append(ret);
    DividendMovement advance2
        = dividendPagesMovement("a2", "advance", "p1", 700, "2026-03-06", "2026-03-06T09:00:00Z");
    advance2.transactionID = "t-a2";
    // Advance and reversal name each other, this one through `reversedBy` and the other through
    // `reversalOf`. One side is read to withhold actions, the other to find the sign.
    advance2.reversedBy = "rv-a2";
    DividendMovement advanceReversal = dividendPagesMovement("rv-a2", "reversal", "p1", 700,
                                                             "2026-03-07", "2026-03-07T09:00:00Z");
    advanceReversal.reversalOf = "a2";
    advanceReversal.transactionID = "t-rv-a2";
    book.movements.append(advance2);
    book.movements.append(advanceReversal);
    // The ledger records carry the cash side with its sign: a return brings 500 in, an advance
    // takes 700 out and its reversal brings 700 back. Their ids match the movements'
    // `transactionID`.
    s.transactions.append(dividendPagesRecord("t-r1", "cash", 500));
    s.transactions.append(dividendPagesRecord("t-a2", "cash", -700));
    s.transactions.append(dividendPagesRecord("t-rv-a2", "cash", 700));
    return s;
}

} // namespace

TEST(DividendMovementRowModelTest, EachKindShowsItsSymbolTitleSignAndColour)
{
    const LedgerSnapshot s = movementRowSnapshot();
    const DividendBookIndex index(&s);
    // Amounts use the true minus sign, not a hyphen. The offset ap1 moves no cash, so it has
    // neither sign nor colour.
    struct Case
    {
        const char *id;
        const char *symbol;
        const char *title;
        const char *amount;
        DividendAmountTone tone;
        QList<QString> marks;
    } cases[] = {
        { "pay1",
          "chart.pie",
          "Dividend paid · Ana",
          "CNY \u221260.00",
          DividendAmountTone::expense,
          {} },
        { "a1",
          "clock.arrow.circlepath",
          "Dividend advance · Ana",
          "CNY \u221230.00",
          DividendAmountTone::expense,
          {} },
        { "ap1", "equal.circle", "Advance offset · Ana", "CNY 10.00", DividendAmountTone::ink, {} },
        { "r1",
          "arrow.uturn.backward",
          "Record return · Ana",
          "CNY +5.00",
          DividendAmountTone::income,
          {} },
        { "a2",
          "clock.arrow.circlepath",
          "Dividend advance · Ana",
          "CNY \u22127.00",
          DividendAmountTone::expense,
          { "Reversed" } },
        // Reversing an advance brings the money back.
        { "rv-a2",
          "arrow.counterclockwise",
          "Reversal · Ana",
          "CNY +7.00",
          DividendAmountTone::income,
          { "Dividend advance · Reversal" } },
    };
    for (const Case &c : cases) {
        const QString id = QString::fromLatin1(c.id);
        const auto model = DividendMovementRowModel::make(index, id, index.movement(id)->kind);
        ASSERT_TRUE(model) << c.id;
        EXPECT_EQ(model->symbol, QString::fromLatin1(c.symbol)) << c.id;
        // The name is handed in by the caller and not looked up, so "Ana" also stands on a1, which
        // belongs to p2.
        EXPECT_EQ(model->title(QStringLiteral("Ana"), kRowLocale), QString::fromUtf8(c.title))
            << c.id;
        EXPECT_EQ(model->amountText(kRowLocale), QString::fromUtf8(c.amount)) << c.id;
        EXPECT_EQ(model->tone, c.tone) << c.id;
        EXPECT_EQ(model->marks(kRowLocale), c.marks) << c.id;
    }
}

TEST(DividendMovementRowModelTest, ReversalFlowFollowsTheCancelledKind)
{
    // Builds a reversal and the movement it cancels, both of 400 and linked only through
    // `reversalOf`. The rules are given the original directly, so no book or index is needed.
    const auto reversalOf = [](const char *kind) {
        DividendMovement original = dividendPagesMovement("o", kind, "p1", 400, "2026-03-01", "");
        DividendMovement reversal
            = dividendPagesMovement("r", "reversal", "p1", 400, "2026-03-02", "");
        reversal.reversalOf = "o";
        return std::pair{ reversal, original };
    };
    // A reversal flows against what it cancels. Payments and advances took money out, so 400 comes
    // back; a return brought it in, so 400 leaves. An application moved none and has no flow.
    struct Case
    {
        const char *cancelled;
        std::optional<qint64> flow;
    } cases[] = {
        { "payment", 400 },
        { "advance", 400 },
        { "return", -400 },
        { "application", std::nullopt },
    };
    for (const Case &c : cases) {
        const auto [reversal, original] = reversalOf(c.cancelled);
        EXPECT_EQ(DividendMovementRules::signedFlow(reversal, &original), c.flow) << c.cancelled;
    }
    // The cancelled movement missing: no sign.
    EXPECT_EQ(DividendMovementRules::signedFlow(reversalOf("payment").first, nullptr),
              std::nullopt);
    // A zero payment moves no money but still reads as a flow, in the income colour.
    const DividendMovement zero = dividendPagesMovement("z", "payment", "p1", 0, "2026-03-01", "");
    // Zero is a present value and differs from having no flow, which would be shown in ink.
    EXPECT_EQ(DividendMovementRules::signedFlow(zero, nullptr), 0);
    EXPECT_EQ(DividendMovementRules::tone(0), DividendAmountTone::income);
    // A kind the rules do not know falls back to the symbol of a payment.
    EXPECT_EQ(DividendMovementRules::symbol(QStringLiteral("bonus")), QStringLiteral("chart.pie"));
}

// The lowest 64-bit number has no positive counterpart, so turning its sign would overflow.
// Wherever the flow is the negated amount, the rules give no flow instead.
TEST(DividendMovementRowModelTest, TheLowestAmountShowsUnsignedInInk)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (const char *kind : { "payment", "advance" }) {
        const DividendMovement m = dividendPagesMovement("x", kind, "p1", lowest, "2026-03-01", "");
        EXPECT_EQ(DividendMovementRules::signedFlow(m, nullptr), std::nullopt) << kind;
    }
    // A return adds its amount as it stands, so the overflow can only arise when its reversal
    // negates it.
    DividendMovement returned
        = dividendPagesMovement("o", "return", "p1", lowest, "2026-03-01", "");
    DividendMovement reversal
        = dividendPagesMovement("r", "reversal", "p1", lowest, "2026-03-02", "");
    reversal.reversalOf = "o";
    EXPECT_EQ(DividendMovementRules::signedFlow(reversal, &returned), std::nullopt);
    EXPECT_EQ(DividendMovementRules::tone(std::nullopt), DividendAmountTone::ink);
}

TEST(DividendMovementRowModelTest, ActionsFollowTheMembersRights)
{
    const QList<QString> allWords{ "viewDividends", "postDividends", "correctDividends" };
    const QList<QString> allActions{ "view", "distribution", "correct" };
    using A = DividendMovementAction;
    // The `cashActions` are what the member may do on the cash account, next to the general
    // `permissions`. The expected list is compared in order: record, return, reverse. Returning
    // needs "postDividends" and money left on the advance; reversing a movement with a record
    // needs "correctDividends" and the account's "correct" action. An application has no cash leg,
    // so the permission alone is enough.
    struct Case
    {
        const char *name;
        QList<QString> permissions;
        QList<QString> cashActions;
        const char *movement;
        QList<A> actions;
    } cases[] = {
        { "owner-like rights on a payment",
          allWords,
          allActions,
          "pay1",
          { A::openLedger, A::reverse } },
        { "advance with money left",
          allWords,
          allActions,
          "a1",
          { A::openLedger, A::returnAdvance, A::reverse } },
        { "no post right: no return",
          { "viewDividends", "correctDividends" },
          allActions,
          "a1",
          { A::openLedger, A::reverse } },
        { "no correct right: no reverse",
          { "viewDividends", "postDividends" },
          allActions,
          "pay1",
          { A::openLedger } },
        { "a leg without the correct action",
          allWords,
          { "view", "distribution" },
          "pay1",
          { A::openLedger } },
        // Cannot view the paying account: the record stays closed, and so does its reversal.
        { "no view on the paying account", allWords, { "distribution", "correct" }, "pay1", {} },
        { "an application is reversible without a record",
          { "viewDividends", "correctDividends" },
          {},
          "ap1",
          { A::reverse } },
        { "a reversed advance offers only its record",
          allWords,
          allActions,
          "a2",
          { A::openLedger } },
        { "a reversal is never reversed", allWords, allActions, "rv-a2", { A::openLedger } },
    };
    for (const Case &c : cases) {
        LedgerSnapshot s = movementRowSnapshot();
        // The member is replaced before the index is built, so the index works with the rights of
        // this case.
        s.currentMember = dividendPagesMember(c.permissions, c.cashActions);
        const DividendBookIndex index(&s);
        const QString id = QString::fromLatin1(c.movement);
        // Every row is asked for as "payment", even for an advance or a reversal. The expected
        // actions still follow the kind stored in the book.
        const auto model = DividendMovementRowModel::make(index, id, QStringLiteral("payment"));
        ASSERT_TRUE(model) << c.name;
        EXPECT_EQ(model->actions(), c.actions) << c.name;
        EXPECT_EQ(model->hasActions(), !c.actions.isEmpty()) << c.name;
    }
}

TEST(DividendMovementRowModelTest, ARecordWithAHiddenLegIsCutAndNotReversible)
{
    // The payment moved money on two accounts; the member sees only the first.
    LedgerSnapshot s = movementRowSnapshot();
    // The second account is in the book but not among those the member may view.
    Account bank;
    bank.id = "bank";
    bank.currencies = { "CNY" };
    s.accounts.append(bank);
    // The second transaction has to be the ledger record of pay1, or the row below would not be
    // affected by the added leg.
    s.transactions[1].legs.append({ "bank", "CNY", -1 });
    s.transactions[1].note = QStringLiteral("secret");
    s.currentMember = dividendPagesMember({ "viewDividends", "correctDividends" },
                                          { "view", "distribution", "correct" });
    const DividendBookIndex index(&s);
    const auto model = DividendMovementRowModel::make(index, "pay1", "payment");
    ASSERT_TRUE(model && model->transaction);
    // One leg of two is left: the hidden one is taken out of the record, and the note is withheld
    // with it.
    EXPECT_EQ(model->transaction->legs.size(), 1);
    EXPECT_NE(model->transaction->note, std::optional<QString>(QStringLiteral("secret")));
    // The member has both the permission and the "correct" action on the visible account, so the
    // hidden leg is what prevents the reversal.
    EXPECT_FALSE(model->mayReverse);
}

// The advance a1 was 30.00. The offset took 10.00 and the first return 5.00, so a further return
// of 15.00 leaves nothing: 3000 - 1000 - 500 - 1500 = 0.
TEST(DividendMovementRowModelTest, AnAdvanceFullyUsedOffersNoReturn)
{
    LedgerSnapshot s = movementRowSnapshot();
    DividendMovement rest
        = dividendPagesMovement("r2", "return", "p2", 1500, "2026-03-08", "2026-03-08T09:00:00Z");
    rest.advanceID = "a1";
    s.dividends->movements.append(rest);
    const DividendBookIndex index(&s);
    const auto model = DividendMovementRowModel::make(index, "a1", "advance");
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->mayReturnAdvance);
}

// No row is made in three cases: the id is not in the book, the member lacks the dividend view
// right, or the index was built without a snapshot.
TEST(DividendMovementRowModelTest, RowsVanishWithoutRightBookOrMovement)
{
    LedgerSnapshot s = dividendPagesSnapshot();
    EXPECT_FALSE(DividendMovementRowModel::make(DividendBookIndex(&s), "gone", "payment"));
    s.currentMember = dividendPagesMember({ "viewCompany" }, { "view" });
    EXPECT_FALSE(DividendMovementRowModel::make(DividendBookIndex(&s), "pay1", "payment"));
    EXPECT_FALSE(DividendMovementRowModel::make(DividendBookIndex(), "pay1", "payment"));
}

TEST(DividendMovementRowModelTest, RoutesAreFreshAndCarryTheMovement)
{
    const LedgerSnapshot s = movementRowSnapshot();
    // The index is a temporary that ends with this statement, so the row must itself hold whatever
    // its routes and texts need later.
    const auto model = DividendMovementRowModel::make(DividendBookIndex(&s), "a1", "advance");
    ASSERT_TRUE(model);
    const DividendActionRoute first = model->returnRoute();
    const DividendActionRoute second = model->returnRoute();
    // Each call gives a route with a new id, so opening the same action twice makes two distinct
    // requests.
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.action, QStringLiteral("return"));
    EXPECT_EQ(first.participantID, QStringLiteral("p2"));
    EXPECT_EQ(first.advanceID, QStringLiteral("a1"));
    EXPECT_EQ(first.currency, QStringLiteral("CNY"));
    const DividendActionRoute reverse = model->reverseRoute();
    EXPECT_EQ(reverse.action, QStringLiteral("reverse"));
    // The reversal route names only the movement, while the return route also carries participant,
    // advance and currency.
    EXPECT_TRUE(reverse.participantID.isEmpty());
    EXPECT_EQ(reverse.movementID, QStringLiteral("a1"));
    // A timestamp that does not parse falls back to the day.
    DividendMovementRowModel odd = *model;
    odd.current.createdAt = QStringLiteral("yesterday");
    // The zone is passed in, so the expected text does not depend on where the test runs. The
    // fallback is the movement's own day, January 5.
    EXPECT_EQ(odd.recordedText(kRowLocale, QTimeZone::utc()), QStringLiteral("Jan 5, 2026"));
    EXPECT_EQ(DividendMovementRowModel::menuLabel(QStringLiteral("Budi"), kRowLocale),
              QStringLiteral("More actions · Budi"));
}
