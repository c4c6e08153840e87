/*
 * Checks how a ledger record turns into the text of its row, how signed amounts and colours are
 * chosen, how records sort and how stored days are read. The helpers build one small book, and the
 * row tests construct a LedgerRowText from a record, that snapshot, a locale and a scope, then
 * read its fields. A row looks things up in the snapshot as well as in its own record, so
 * accounts, categories and the originals of reversals have to be in it for a full text.
 */
#include "foundation/L.h"
#include "period/LedgerClock.h"
#include "shared/LedgerDate.h"
#include "shared/LedgerRowText.h"

#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace SnapshotBuilders;

namespace {

// The map goes from locale to name. With no names at all, a category keeps its symbol while the
// row's title falls back to the uncategorized word.
Category rowCategory(const char *id, const char *kind, const char *symbol,
                     QMap<QString, QString> names)
{
    Category c;
    c.id = id;
    c.kind = kind;
    c.symbol = symbol;
    c.names = std::move(names);
    return c;
}

// Owner m1 with accounts A and B (CNY, USD); categories "rent" (expense) and "nameless".
LedgerSnapshot rowSnapshot(QList<LedgerTransaction> records)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "CNY", "USD" }, {}), account("B", { "CNY", "USD" }, {}) };
    // The sales category is here for the refund cases, whose title takes the category's name but
    // not its cart symbol.
    s.categories
        = { rowCategory("rent", "expense", "house", { { "en-US", "Rent" }, { "zh-CN", "房租" } }),
            rowCategory("sales", "income", "cart", { { "en-US", "Sales" } }),
            rowCategory("nameless", "expense", "bolt", {}) };
    s.transactions = std::move(records);
    return s;
}

// Looks the expected title up by key, so a case says which text is shown and a change of its
// English wording does not break it.
QString word(const char *key)
{
    return L{ "en-US" }(QString::fromLatin1(key));
}

// Covers what decides the title: category, transfer purpose, dividend kind and participant, or the
// record that a reversal undoes.
TEST(LedgerRowTextTest, TitlesAndSymbolsFollowTheKindRules)
{
    LedgerTransaction rentExpense
        = categorised(record("e1", "expense", "2025-03-01", { leg("A", "CNY", -500) }), "rent");
    LedgerTransaction refundWithCategory
        = categorised(record("f1", "refund", "2025-03-01", { leg("A", "CNY", 100) }), "sales");
    LedgerTransaction funding
        = record("t1", "transfer", "2025-03-01", { leg("A", "CNY", -100), leg("B", "CNY", 100) });
    funding.transferPurpose = "funding";
    // The copy needs its own id. The reversal case r3 looks up t1 and must find one transfer by
    // that id.
    LedgerTransaction giveBack = funding;
    giveBack.id = "t2";
    giveBack.transferPurpose = "return";
    LedgerTransaction advance
        = record("d1", "distribution", "2025-03-01", { leg("A", "CNY", -900) });
    advance.distributionKind = "advance";
    advance.participantName = "P";
    // Neither a dividend kind nor a participant is set, so the title comes down to the general
    // wording for dividend funds.
    LedgerTransaction bareDividend
        = record("d2", "distribution", "2025-03-01", { leg("A", "CNY", -1) });
    LedgerTransaction contribution
        = record("c1", "capitalContribution", "2025-03-01", { leg("A", "CNY", 1000) });

    // The reversal cases r1, r3, r4 and r5 find their originals e1, t1, f1 and d1 in this list by
    // id. The id "gone" is left out on purpose to cover the failed lookup. The other records in
    // the table are not in the snapshot, which shows that a row can be built from a record the
    // snapshot does not hold.
    const LedgerSnapshot s = rowSnapshot({ rentExpense, refundWithCategory, funding, giveBack,
                                           advance, bareDividend, contribution });
    struct Case
    {
        const char *name;
        LedgerTransaction transaction;
        QString title;
        QString symbol;
        QString financialKind;
    };
    // Each reversal has the backward arrow, and where its original is found it takes over that
    // record's financial kind. Titles differ: a reversed expense or refund keeps the original's
    // title, a reversed transfer reads only as a reversal, and a reversed dividend puts the
    // reversal word before the original's title. With no original, as in r2, both title and kind
    // stay those of a reversal.
    const Case cases[] = {
        { "income without category", record("i1", "income", "2025-03-01", { leg("A", "CNY", 5) }),
          word("uncategorized"), "arrow.down", "income" },
        { "expense with a nameless category",
          categorised(record("e2", "expense", "2025-03-01", { leg("A", "CNY", -5) }), "nameless"),
          word("uncategorized"), "bolt", "expense" },
        { "categorized expense", rentExpense, "Rent", "house", "expense" },
        { "refund with category", refundWithCategory, word("refund") + " · Sales",
          "arrow.uturn.backward", "refund" },
        { "refund without category", record("f2", "refund", "2025-03-01", { leg("A", "CNY", 5) }),
          word("refund"), "arrow.uturn.backward", "refund" },
        { "funding transfer", funding, word("funding"), "arrow.left.arrow.right", "transfer" },
        { "return transfer", giveBack, word("returnFunds"), "arrow.left.arrow.right", "transfer" },
        { "plain transfer",
          record("t3", "transfer", "2025-03-01", { leg("A", "CNY", -1), leg("B", "CNY", 1) }),
          word("transfer"), "arrow.left.arrow.right", "transfer" },
        { "opening", record("o1", "opening", "2025-03-01", { leg("A", "CNY", 5) }), word("opening"),
          "flag", "opening" },
        { "reversal of a categorized expense",
          reversalOf("r1", "2025-03-02", "e1", { leg("A", "CNY", 500) }), "Rent",
          "arrow.uturn.backward", "expense" },
        { "reversal of a missing record",
          reversalOf("r2", "2025-03-02", "gone", { leg("A", "CNY", 500) }), word("reversal"),
          "arrow.uturn.backward", "reversal" },
        { "reversal of a transfer",
          reversalOf("r3", "2025-03-02", "t1", { leg("A", "CNY", 100), leg("B", "CNY", -100) }),
          word("reversal"), "arrow.uturn.backward", "transfer" },
        { "reversal of a refund keeps the refund title",
          reversalOf("r4", "2025-03-02", "f1", { leg("A", "CNY", -100) }),
          word("refund") + " · Sales", "arrow.uturn.backward", "refund" },
        { "dividend advance", advance, "Dividend advance · P", "clock.arrow.circlepath",
          "distribution" },
        { "reversal of the advance", reversalOf("r5", "2025-03-02", "d1", { leg("A", "CNY", 900) }),
          word("reversal") + " · Dividend advance · P", "arrow.uturn.backward", "distribution" },
        { "dividend without kind or name", bareDividend, "Dividend funds", "chart.pie",
          "distribution" },
        { "contribution without name", contribution, word("capitalContribution"),
          "tray.and.arrow.down", "capitalContribution" },
        { "unknown kind", record("u1", "mystery", "2025-03-01", { leg("A", "CNY", 5) }),
          word("mystery"), "tag", "mystery" },
    };
    for (const Case &c : cases) {
        const LedgerRowText text(c.transaction, s, "en-US", "", "", LedgerFlowDirection::all);
        EXPECT_EQ(text.title, c.title) << c.name;
        EXPECT_EQ(text.symbol, c.symbol) << c.name;
        EXPECT_EQ(text.financialKind, c.financialKind) << c.name;
    }

    // The same record in another locale, to show that the title follows the locale passed in.
    const LedgerRowText chinese(bareDividend, s, "zh-CN", "", "", LedgerFlowDirection::all);
    EXPECT_EQ(chinese.title, "分红资金");
}

// Legs are narrowed by account and by direction first; the accounts and the searchable amounts
// then speak only of the legs that are left.
TEST(LedgerRowTextTest, LegsAccountsMemberAndAmountSearchFollowTheScope)
{
    LedgerTransaction transfer
        = record("t1", "transfer", "2025-03-01", { leg("A", "USD", -950), leg("B", "USD", 950) });
    LedgerTransaction exchange
        = record("x1", "exchange", "2025-03-01", { leg("A", "USD", -100), leg("A", "CNY", 720) });
    // No member with this id is set up in the snapshot, so the lookup of the name finds nobody.
    exchange.memberID = "nobody";
    LedgerSnapshot s = rowSnapshot({ transfer, exchange });
    s.accounts.append(account("C", { "USD" }, {}));
    // C differs from A by id but reads the same on screen, which the transfer between the two
    // below depends on.
    s.accounts.last().name = s.accounts[0].name; // a second account of the same name

    const LedgerRowText open(transfer, s, "id-ID", "", "", LedgerFlowDirection::all);
    EXPECT_EQ(open.accounts, "Account A → Account B");
    EXPECT_EQ(open.legs.size(), 2);
    EXPECT_EQ(open.member, "Name m1");
    // Each leg is written twice, once as the locale shows it and once in plain form, so a search
    // typed either way can match. For -950 in id-ID that is a decimal comma with the true minus
    // sign U+2212, then -9.50 with a hyphen.
    EXPECT_EQ(open.amountSearch, QStringLiteral("USD \u22129,50 -9.50 USD 9,50 9.50"));

    // With account B in scope the leg of A is dropped, and with it the arrow between two accounts.
    const LedgerRowText scoped(transfer, s, "en-US", "B", "", LedgerFlowDirection::all);
    EXPECT_EQ(scoped.accounts, "Account B");
    EXPECT_EQ(scoped.legs, QList<LedgerLeg>{ leg("B", "USD", 950) });

    // Outflow keeps the leg below zero, -950, and drops the one of +950.
    const LedgerRowText outgoing(transfer, s, "en-US", "", "", LedgerFlowDirection::outflow);
    EXPECT_EQ(outgoing.legs, QList<LedgerLeg>{ leg("A", "USD", -950) });

    const LedgerRowText oneAccount(exchange, s, "en-US", "", "", LedgerFlowDirection::all);
    // Both legs of the exchange lie in account A, so its name is shown once and without an arrow.
    EXPECT_EQ(oneAccount.accounts, "Account A");
    EXPECT_EQ(oneAccount.member, "");

    LedgerTransaction sameName
        = record("t2", "transfer", "2025-03-01", { leg("A", "USD", -1), leg("C", "USD", 1) });
    s.transactions.append(sameName);
    // Two different accounts with one shown name also give that name once, rather than an arrow
    // between two equal words.
    EXPECT_EQ(LedgerRowText(sameName, s, "en-US", "", "", LedgerFlowDirection::all).accounts,
              "Account A");

    const LedgerTransaction opening = record("o1", "opening", "2025-03-01", { leg("A", "USD", 5) });
    // An opening balance is no inflow, though its leg is +5. With no leg left, the accounts and
    // the searchable amounts are empty as well.
    const LedgerRowText openingInflow(opening, s, "en-US", "", "", LedgerFlowDirection::inflow);
    EXPECT_TRUE(openingInflow.legs.isEmpty());
    EXPECT_TRUE(openingInflow.accounts.isEmpty());
    EXPECT_TRUE(openingInflow.amountSearch.isEmpty());

    // An inactive member sees no legs even without a narrower scope. This changes the shared local
    // snapshot, so it stays after the checks that need an active member.
    s.currentMember.active = false;
    const LedgerRowText inactive(transfer, s, "en-US", "", "", LedgerFlowDirection::all);
    EXPECT_TRUE(inactive.legs.isEmpty());
    EXPECT_TRUE(inactive.accounts.isEmpty());
}

// Amounts are whole numbers in the smallest unit the store keeps for the currency, and the locale
// decides the separators.
TEST(LedgerRowTextTest, SignedAmountsAndColorKinds)
{
    struct Case
    {
        qint64 amount;
        const char *currency;
        const char *locale;
        QString text;
    };
    // 123450 in USD is divided by 100 and reads +1,234.50. 150000 in IDR is also divided by 100
    // but shown without decimals, as +1.500, while 2500000 in VND is not divided. Zero has no
    // sign, and the minus is U+2212, not a hyphen.
    const Case cases[] = {
        { 123450, "USD", "en-US", "USD +1,234.50" },
        { -123450, "USD", "en-US", QStringLiteral("USD \u22121,234.50") },
        { 0, "USD", "en-US", "USD 0.00" },
        { 150000, "IDR", "id-ID", "IDR +1.500" },
        { 2500000, "VND", "vi-VN", "VND +2.500.000" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ledgerSignedAmount(leg("A", c.currency, c.amount), c.locale), c.text)
            << c.text.toStdString();

    const LedgerSnapshot s = rowSnapshot({});
    struct KindCase
    {
        const char *kind;
        QList<LedgerLeg> legs;
        const char *colorKind;
    };
    // For distributions and contributions the colour goes by the sum of the legs: -500 and -200
    // make -700, an expense, and +1000 is income. 500 with -500, and a single 0, cover a sum where
    // neither sign applies. A plain expense keeps its colour even with a leg of +300.
    const KindCase kinds[] = {
        { "distribution", { leg("A", "CNY", -500), leg("A", "CNY", -200) }, "expense" },
        { "distribution", { leg("A", "CNY", 500), leg("B", "CNY", -500) }, "" },
        { "capitalContribution", { leg("A", "CNY", 1000) }, "income" },
        { "capitalContribution", { leg("A", "CNY", 0) }, "" },
        { "expense", { leg("A", "CNY", 300) }, "expense" },
    };
    for (const KindCase &c : kinds) {
        const LedgerRowText text(record("k", c.kind, "2025-03-01", c.legs), s, "en-US", "", "",
                                 LedgerFlowDirection::all);
        EXPECT_EQ(text.colorKind(), c.colorKind) << c.kind;
    }
}

TEST(LedgerRowTextTest, RecordsAreOrderedNewestFirst)
{
    QList<LedgerTransaction> records{
        record("a", "expense", "2025-03-01", {}),
        record("b", "expense", "2025-03-02", {}),
        record("c", "expense", "2025-03-02", {}),
        record("d", "expense", "2025-03-02", {}),
    };
    records[2].createdAt = "2025-03-02T11:00:00Z"; // c later than b and d
    // The stable sort makes the last tie-break visible. b and d share day and time, so if the
    // comparison took them as equal, b would stay ahead; d comes first because equal moments go by
    // id, descending.
    std::stable_sort(records.begin(), records.end(), ledgerRecordsInOrder);
    QStringList ids;
    for (const LedgerTransaction &t : records)
        ids.append(t.id);
    EXPECT_EQ(ids, QStringList({ "c", "d", "b", "a" }));
}

TEST(LedgerRowTextTest, DayTextsReadAsTheStartOfTheDay)
{
    // Fixes the time zone until the test ends, since ledgerDate returns a moment and the start of
    // a day depends on the zone.
    const LedgerClock::Override clock({ {}, QTimeZone("Asia/Jakarta"), {} });
    const QDateTime march7 = QDate(2025, 3, 7).startOfDay(QTimeZone("Asia/Jakarta"));
    EXPECT_EQ(ledgerDate("2025-03-07"), march7);
    EXPECT_EQ(ledgerDate("2025--03-07"), march7);
    // Missing parts, words and days that do not exist give no value. In particular 30 February is
    // refused, not carried over into March.
    for (const char *unreadable : { "2025-03", "", "abc", "2025-13-01", "2025-02-30" })
        EXPECT_FALSE(ledgerDate(unreadable)) << unreadable;
}

} // namespace
