/*
 * Checks how the ledger page turns a snapshot and a browsing state into rows, totals, texts and
 * rights. A test builds a LedgerSnapshot, makes a LedgerPageSource from it and passes that to
 * LedgerPageData::derive with a state that usually starts from march(). Filters live in the state,
 * so one source serves many cases. detailRows holds the records after the search, kind, receipt
 * and span filters; rows narrows them further by direction. Both hold pointers to records, so the
 * tests keep the source alive while they read them.
 */
#include "ledger/LedgerPageData.h"
#include "foundation/L.h"
#include "foundation/LedgerV3Copy.h"
#include "ledger/LedgerFilterCopy.h"
#include "shared/LedgerRowText.h"
#include "shared/ReportCopy.h"

#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

using namespace SnapshotBuilders;

namespace {

// Owner m1 with accounts A (CNY) and B (CNY, USD), records of March 2025.
LedgerSnapshot pageSnapshot()
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "CNY" }, {}), account("B", { "CNY", "USD" }, {}) };
    LedgerTransaction rent = record("rent", "expense", "2025-03-03", { leg("A", "CNY", -120000) });
    rent.note = "Office RENT March";
    LedgerTransaction sale = record("sale", "income", "2025-03-03", { leg("B", "USD", 950) });
    sale.createdAt = "2025-03-03T11:00:00Z";
    sale.attachmentIDs = { "r1" };
    LedgerTransaction opening
        = record("open", "opening", "2025-03-01", { leg("A", "CNY", 100000) });
    LedgerTransaction move
        = record("move", "transfer", "2025-03-10", { leg("A", "CNY", -500), leg("B", "CNY", 500) });
    // Gives rent's 120000 back, so it counts as inflow although the record it undoes is an
    // expense.
    LedgerTransaction undo = reversalOf("undo", "2025-03-12", "rent", { leg("A", "CNY", 120000) });
    // No record is called gone, so this reversal has no original to take a direction from: it
    // shows in neither flow and leaves the CNY total unresolved.
    LedgerTransaction orphan = reversalOf("orph", "2025-03-13", "gone", { leg("A", "CNY", -7) });
    LedgerTransaction april = record("apr", "expense", "2025-04-01", { leg("A", "CNY", -1) });
    // The twins share their day and come out with twin-b first, the reverse of their order in the
    // list, so the result does not simply follow the list.
    LedgerTransaction twinA = record("twin-a", "expense", "2025-03-20", { leg("A", "CNY", -2) });
    LedgerTransaction twinB = record("twin-b", "expense", "2025-03-20", { leg("A", "CNY", -3) });
    s.transactions = { rent, sale, opening, move, undo, orphan, april, twinA, twinB };
    s.attachments = { receipt("r1", QString("sale")) };
    return s;
}

LedgerBrowseState march()
{
    LedgerBrowseState browsing;
    browsing.month = LedgerMonth(2025, 3);
    return browsing;
}

QStringList ids(const QList<const LedgerTransaction *> &records)
{
    QStringList list;
    for (const LedgerTransaction *t : records)
        list.append(t->id);
    return list;
}

TEST(LedgerPageDataTest, RowsFollowTheFiltersAndTheNewestFirstOrder)
{
    const LedgerPageSource source(pageSnapshot());
    struct Case
    {
        const char *name;
        void (*apply)(LedgerBrowseState &);
        QStringList detailRows;
        QStringList rows;
    };
    const QStringList all{ "twin-b", "twin-a", "orph", "undo", "move", "sale", "rent", "open" };
    // Amounts are hundredths, so 9.50 finds the leg of 950, and 1,200.00 finds both rent at
    // -120000 and the reversal that gives it back. With no account chosen the transfer shows in
    // both flows, because one leg receives and the other sends. The two direction cases are where
    // rows parts from detailRows.
    const Case cases[] = {
        { "no filter", [](LedgerBrowseState &) {}, all, all },
        { "search ignores case",
          [](LedgerBrowseState &b) { b.search = "rent"; },
          { "rent" },
          { "rent" } },
        { "search one space", [](LedgerBrowseState &b) { b.search = " "; }, all, all },
        { "search a day",
          [](LedgerBrowseState &b) { b.search = "2025-03-03"; },
          { "sale", "rent" },
          { "sale", "rent" } },
        { "search a plain amount",
          [](LedgerBrowseState &b) { b.search = "9.50"; },
          { "sale" },
          { "sale" } },
        { "search a formatted amount",
          [](LedgerBrowseState &b) { b.search = "1,200.00"; },
          { "undo", "rent" },
          { "undo", "rent" } },
        { "with receipts",
          [](LedgerBrowseState &b) { b.receiptFilter = "attached"; },
          { "sale" },
          { "sale" } },
        { "without receipts",
          [](LedgerBrowseState &b) { b.receiptFilter = "missing"; },
          { "twin-b", "twin-a", "orph", "undo", "move", "rent", "open" },
          { "twin-b", "twin-a", "orph", "undo", "move", "rent", "open" } },
        { "kind expense leaves out its reversal",
          [](LedgerBrowseState &b) { b.kind = "expense"; },
          { "twin-b", "twin-a", "rent" },
          { "twin-b", "twin-a", "rent" } },
        { "kind reversal",
          [](LedgerBrowseState &b) { b.kind = "reversal"; },
          { "orph", "undo" },
          { "orph", "undo" } },
        { "inflow drops openings and orphans",
          [](LedgerBrowseState &b) { b.flow = LedgerFlowDirection::inflow; },
          all,
          { "undo", "move", "sale" } },
        { "outflow keeps the sending side",
          [](LedgerBrowseState &b) { b.flow = LedgerFlowDirection::outflow; },
          all,
          { "twin-b", "twin-a", "move", "rent" } },
        { "account B",
          [](LedgerBrowseState &b) { b.accountID = "B"; },
          { "move", "sale" },
          { "move", "sale" } },
        { "a date range replaces the month",
          [](LedgerBrowseState &b) {
              // Both ends count: undo lies on the first day and apr on the last. The month is
              // still March, but the range takes its place.
              b.dateRange = LedgerDateRange{ "2025-03-12", "2025-04-01" };
          },
          { "apr", "twin-b", "twin-a", "orph", "undo" },
          { "apr", "twin-b", "twin-a", "orph", "undo" } },
    };
    for (const Case &c : cases) {
        LedgerBrowseState browsing = march();
        c.apply(browsing);
        const LedgerPageData page = LedgerPageData::derive(source, browsing, "en-US", true);
        EXPECT_EQ(ids(page.detailRows), c.detailRows) << c.name;
        EXPECT_EQ(ids(page.rows), c.rows) << c.name;
    }
}

TEST(LedgerPageDataTest, TotalsIgnoreTheDirection)
{
    const LedgerPageSource source(pageSnapshot());
    LedgerBrowseState browsing = march();
    browsing.currency = "CNY";
    const LedgerPageData all = LedgerPageData::derive(source, browsing, "en-US", true);
    // The direction is the one thing that changes, so equal summaries show that it plays no part
    // in them.
    browsing.flow = LedgerFlowDirection::inflow;
    const LedgerPageData inflow = LedgerPageData::derive(source, browsing, "en-US", true);
    EXPECT_EQ(all.cashSummaries, inflow.cashSummaries);
    ASSERT_EQ(all.cashSummaries.size(), 1);
    // The orphan reversal withholds CNY.
    EXPECT_TRUE(all.cashSummaries[0].hasUnresolvedReversals);
    EXPECT_EQ(all.entries.size(), all.rows.size());
}

TEST(LedgerPageDataTest, TextsAndRightsOfThePage)
{
    const L words{ "en-US" };
    // No snapshot at all, as opposed to an empty one: the page must still have its texts, with no
    // currencies and no right to add even though the last argument allows it.
    const LedgerPageSource none{ std::optional<LedgerSnapshot>() };
    LedgerBrowseState browsing = march();
    LedgerPageData empty = LedgerPageData::derive(none, browsing, "en-US", true);
    EXPECT_TRUE(empty.entries.isEmpty());
    EXPECT_TRUE(none.currencies().isEmpty());
    EXPECT_FALSE(empty.canAdd);
    EXPECT_EQ(empty.accountName, LedgerV3Copy::text("visibleAccounts", "en-US"));
    EXPECT_EQ(empty.emptyTitle, words("emptyMonth"));
    EXPECT_EQ(empty.emptyDescription,
              LedgerV3Copy::text("visibleAccounts", "en-US") + " · "
                  + LedgerMonth(2025, 3).title("en-US") + " · " + words("allCurrencies"));
    EXPECT_EQ(empty.filterTitle, LedgerFilterCopy::text("more", "en-US"));
    // An account that cannot be found gets the unavailable wording, not its raw id; the same holds
    // further down for an unknown id in a loaded snapshot.
    browsing.accountID = "A";
    EXPECT_EQ(LedgerPageData::derive(none, browsing, "en-US", true).accountName,
              ReportCopy::text("scopeUnavailable", "en-US"));

    LedgerSnapshot s = pageSnapshot();
    const LedgerPageSource source(s);
    EXPECT_EQ(source.currencies(), QStringList({ "CNY", "USD" }));
    browsing = march();
    browsing.accountID = "gone";
    EXPECT_EQ(LedgerPageData::derive(source, browsing, "en-US", true).accountName,
              ReportCopy::text("scopeUnavailable", "en-US"));
    browsing.accountID = "B";
    browsing.currency = "USD";
    LedgerPageData scoped = LedgerPageData::derive(source, browsing, "en-US", true);
    // Account and currency set the scope and do not count as detail filters, so the title still
    // speaks of an empty month. The empty texts are derived even when there are rows, as here with
    // the USD sale.
    EXPECT_FALSE(scoped.hasDetailFilters);
    EXPECT_EQ(scoped.emptyTitle, words("emptyMonth"));
    EXPECT_EQ(scoped.emptyDescription,
              "Account B · " + LedgerMonth(2025, 3).title("en-US") + " · USD");
    // The range covers exactly March, yet the wording changes: a range being set decides, not the
    // days in it.
    browsing.dateRange = LedgerDateRange{ "2025-03-01", "2025-03-31" };
    EXPECT_EQ(LedgerPageData::derive(source, browsing, "en-US", true).emptyTitle,
              LedgerV3Copy::text("emptyPeriod", "en-US"));

    // With detail filters on, the no-results wording wins over the one for the period, although
    // the range is still set. filterTitle then names the active filters instead of its general
    // word.
    browsing.kind = "income";
    browsing.receiptFilter = "missing";
    const LedgerPageData filtered = LedgerPageData::derive(source, browsing, "en-US", true);
    EXPECT_TRUE(filtered.hasDetailFilters);
    EXPECT_EQ(filtered.emptyTitle, words("noResults"));
    EXPECT_EQ(filtered.filterTitle,
              words("income") + " · " + LedgerV3Copy::text("withoutReceipt", "en-US"));

    browsing.search = "x";
    browsing.flow = LedgerFlowDirection::outflow;
    // Clearing keeps account, currency and dates, which are the page's scope; the kind and receipt
    // filters must go.
    const LedgerBrowseState cleared = LedgerPageData::clearingDetailFilters(browsing);
    EXPECT_FALSE(LedgerPageData::hasDetailFiltersIn(cleared));
    EXPECT_EQ(cleared.accountID, "B");
    EXPECT_EQ(cleared.currency, "USD");
    EXPECT_EQ(cleared.dateRange, browsing.dateRange);

    // Adding needs both the caller's permission and an account that is not archived; the next
    // lines take away one and then the other.
    EXPECT_TRUE(LedgerPageData::derive(source, march(), "en-US", true).canAdd);
    EXPECT_FALSE(LedgerPageData::derive(source, march(), "en-US", false).canAdd);
    for (Account &a : s.accounts)
        a.archived = true;
    EXPECT_FALSE(LedgerPageData::derive(LedgerPageSource(s), march(), "en-US", true).canAdd);
}

TEST(LedgerPageDataTest, APartialViewMemberSeesOnlyTheirRecords)
{
    LedgerSnapshot s = pageSnapshot();
    // May view B and has no grant for A, so records with legs on A alone disappear, and the
    // transfer keeps just the leg on B.
    s.currentMember = grantedMember("m2", { AccountGrant{ "B", { "view" } } });
    s.members.append(s.currentMember);
    const LedgerPageSource source(s);
    EXPECT_EQ(source.currencies(), QStringList({ "CNY", "USD" }));
    const LedgerPageData page = LedgerPageData::derive(source, march(), "en-US", false);
    EXPECT_EQ(ids(page.rows), QStringList({ "move", "sale" }));
    // The transfer keeps only its visible leg.
    EXPECT_EQ(page.rows[0]->legs.size(), 1);
}

// The search keeps a record when its note, its day or its row's title, accounts, recorder or
// amounts contain the search, ignoring case as QString::contains does. Checked against that
// rule spelled out here, over records whose texts differ in case, accents, width and script,
// in every interface locale and with the view narrowed to one account.
TEST(LedgerPageDataTest, SearchKeepsTheRecordsWhoseTextsContainIt)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.members.append(member("m2", "employee"));
    s.members.last().name = QStringLiteral("ĐẶNG Thị Σοφία");
    s.accounts = { account("A", { "IDR", "USD" }, {}), account("B", { "IDR", "USD" }, {}) };
    // Full-width letters: ignoring case joins ＡＢＣ with ａｂｃ but not with the plain abc, as folding
    // case does not fold width.
    s.accounts[0].name = QStringLiteral("Kas Besar ＡＢＣ");
    // Qt folds case one character at a time, so STRASSE does not find this name, while straße
    // does.
    s.accounts[1].name = QStringLiteral("Straße Bank");
    Category rent;
    rent.id = "c1";
    rent.kind = "expense";
    rent.names = { { "en-US", "Office Rent" }, { "zh-CN", "房租" }, { "id-ID", "Sewa Kantor" } };
    Category unnamed;
    unnamed.id = "c2";
    unnamed.kind = "income";
    s.categories = { rent, unnamed };

    LedgerTransaction paid = categorised(
        record("paid", "expense", "2025-03-03", { leg("A", "IDR", -1250000000) }), "c1");
    paid.note = QStringLiteral("ΟΔΥΣΣΕΥΣ paid");
    LedgerTransaction sale
        = categorised(record("sale", "income", "2025-03-04", { leg("B", "USD", 98765) }), "c2");
    sale.note = QString();
    sale.memberID = "m2";
    LedgerTransaction move = record("move", "transfer", "2025-03-05",
                                    { leg("A", "USD", -4200), leg("B", "USD", 4200) });
    move.note = QStringLiteral("İade ſpesial");
    move.transferPurpose = QStringLiteral("funding");
    LedgerTransaction undo
        = reversalOf("undo", "2025-03-06", "paid", { leg("A", "IDR", 1250000000) });
    undo.memberID = "gone";
    LedgerTransaction bare = record("bare", "expense", "2025-03-07", { leg("B", "IDR", -5) });
    bare.note = QStringLiteral("Tiền điện");
    s.transactions = { paid, sale, move, undo, bare };
    const LedgerPageSource source(s);

    // Amounts appear with comma and point grouping, with a hyphen and with U+2212, since the
    // expected hits vary with the locale. The last entry lies outside the basic plane and takes
    // two UTF-16 units.
    const QStringList searches{
        "RENT",       "sewa",    "房租",       "uncategor", "refund",    "funding", "abc",
        "ａｂｃ",     "STRASSE", "straße",     "bank → k",  "kas",       "→",       "σοφία",
        "ΣΟΦΊΑ",      "đặng",    "name m1",    "odysseus",  "σσευς",     "ς",       "iade",
        "i̇ade",       "spesial", "điện",       "ĐIỆN",      "2025-03-0", "03-05",   "12,500,000",
        "12.500.000", "−12",     "-12500000",  "987.65",    "IDR ",      "usd −42", "0.05",
        " ",          "x",       "\U00010400",
    };
    for (const char *locale : { "en-US", "zh-CN", "id-ID", "vi-VN" }) {
        for (const QString &account : { QString(), QStringLiteral("B") }) {
            const LedgerRowContext context(source.index(), locale, account, QString(),
                                           LedgerFlowDirection::all);
            for (const QString &search : searches) {
                LedgerBrowseState browsing = march();
                browsing.accountID = account;
                browsing.search = search;
                QStringList expected;
                // Starts from the month's rows with no search and no account, so the page supplies
                // the span and the order and the loop applies the other two rules. The page is a
                // temporary; naming its detailRows member directly in the for keeps it alive
                // through the loop, which a call returning a reference would not do before C++23.
                for (const LedgerTransaction *record :
                     LedgerPageData::derive(source, march(), locale, true).detailRows) {
                    const LedgerRowText text(*record, context);
                    // With B chosen, a record without a leg there has an empty legs list and is
                    // left out before the texts are tried, as with paid and undo.
                    if (browsing.accountID.isEmpty() || !text.legs.isEmpty()) {
                        const QString *texts[]
                            = { &record->note, &text.title,        &text.accounts,
                                &text.member,  &text.amountSearch, &record->date };
                        // One text must contain the whole search; a match spread over two texts
                        // does not count.
                        const bool found = std::any_of(
                            std::begin(texts), std::end(texts), [&](const QString *t) {
                                return t->contains(search, Qt::CaseInsensitive);
                            });
                        if (found)
                            expected.append(record->id);
                    }
                }
                EXPECT_EQ(ids(LedgerPageData::derive(source, browsing, locale, true).detailRows),
                          expected)
                    << locale << " " << qPrintable(account) << " " << qPrintable(search);
            }
        }
    }
}

} // namespace
