/*
 * Pins how a ledger snapshot and an export scope become a reduced snapshot with a preview, or a
 * refusal. Apart from the day check, the tests take the fixture company, change the snapshot or
 * the scope, and build a LedgerExportSelection, whose constructor both checks and reduces.
 * Refusals are compared as outcome codes, which also show which check came first; accepted
 * selections are read through snapshot() and preview(). The expected ids, counts and balances rest
 * on the fixture's records, so the two have to change together.
 */
#include "csv/LedgerExportSelection.h"

#include "CsvTestData.h"
#include "ExportFailure.h"
#include "support/RecordIds.h"

#include <gtest/gtest.h>

#include <functional>

using namespace CsvTestData;

namespace {

// Wide enough that tests about accounts, currencies or days are not decided by the kind filter. An
// empty set would be refused, not read as "no filter".
const QSet<QString> kAllKinds{ "income",      "expense", "transfer", "exchange",
                               "refund",      "opening", "reversal", "capitalContribution",
                               "distribution" };

// Covers March 2025 with both all-visible claims off and the receipt index on. The three flags are
// set by position, so reordering them in LedgerExportScope would still compile but change what the
// tests ask for.
LedgerExportScope march(QSet<QString> accounts, QSet<QString> currencies)
{
    return LedgerExportScope{
        "2025-03-01", "2025-03-31", std::move(accounts), std::move(currencies), kAllKinds, false,
        false,        true
    };
}

// Length alone proves nothing: several rejected texts are ten units long but hold a sign,
// misplaced dashes or non-ASCII digits, which a lenient number parser could let through. Year 0000
// is refused while 0001 passes, and 29 February is accepted for 2024 but not for 2023.
TEST(LedgerExportSelectionTest, ValidDayIsExactlyAnExistingGregorianDay)
{
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        { "2024-02-29", true },  { "2025-12-31", true },   { "0001-01-01", true },
        { "2023-02-29", false }, { "2024-13-01", false },  { "2024-00-10", false },
        { "2024-04-31", false }, { "2024-2-29", false },   { "2024/02/29", false },
        { "0000-01-01", false }, { "2024-02-29 ", false }, { "", false },
        { "+024-02-29", false }, { "02024-2-29", false },  { "2024-002-9", false },
        { "2024-٠٢-29", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(LedgerExportSelection::validDay(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// The refusal code tells which check ran first. Rights give kForbidden before the scope is looked
// at, then bad days give kScopeChanged, and only then does an account the member can't see give
// kForbidden. The cases that break two rules at once hold this order in place.
TEST(LedgerExportSelectionTest, RightsAreCheckedBeforeTheScopeAndAccountsAfterItsShape)
{
    using Change = std::function<void(LedgerSnapshot &, LedgerExportScope &)>;
    const struct
    {
        const char *name;
        Change change;
        QString expected;
    } cases[] = {
        { "owner without permission list", [](LedgerSnapshot &, LedgerExportScope &) {}, kOK },
        { "admin without permission list",
          [](LedgerSnapshot &s, LedgerExportScope &) { s.currentMember.role = "admin"; }, kOK },
        { "employee without permission list",
          [](LedgerSnapshot &s, LedgerExportScope &) { s.currentMember.role = "employee"; },
          kForbidden },
        { "owner whose permission list lacks exportData",
          [](LedgerSnapshot &s, LedgerExportScope &) {
              // A permission list, once present, overrules the role: the owner passes without one
              // in the first case but is refused here because exportData is not in it.
              s.currentMember.permissions = QList<QString>{ "viewCompany", "manageCompany" };
          },
          kForbidden },
        { "pending company, even with a broken scope",
          [](LedgerSnapshot &s, LedgerExportScope &scope) {
              s.company.approvalStatus = "pending";
              // The malformed day alone would give kScopeChanged, so kForbidden proves that the
              // approval status was judged first.
              scope.startDate = "2025-3-1";
          },
          kForbidden },
        { "approved company",
          [](LedgerSnapshot &s, LedgerExportScope &) { s.company.approvalStatus = "approved"; },
          kOK },
        { "inactive member",
          [](LedgerSnapshot &s, LedgerExportScope &) { s.currentMember.active = false; },
          kForbidden },
        { "invalid start day",
          [](LedgerSnapshot &, LedgerExportScope &scope) { scope.startDate = "2025-02-30"; },
          kScopeChanged },
        { "end one day before start",
          [](LedgerSnapshot &, LedgerExportScope &scope) { scope.endDate = "2025-02-28"; },
          kScopeChanged },
        { "one-day range",
          [](LedgerSnapshot &, LedgerExportScope &scope) { scope.endDate = scope.startDate; },
          kOK },
        { "no account", [](LedgerSnapshot &, LedgerExportScope &scope) { scope.accountIDs = {}; },
          kScopeChanged },
        { "no currency", [](LedgerSnapshot &, LedgerExportScope &scope) { scope.currencies = {}; },
          kScopeChanged },
        { "no kind", [](LedgerSnapshot &, LedgerExportScope &scope) { scope.kinds = {}; },
          kScopeChanged },
        { "unknown account is not visible",
          [](LedgerSnapshot &, LedgerExportScope &scope) { scope.accountIDs << "acc_gone"; },
          kForbidden },
        { "hidden account with a broken range: the range is checked first",
          [](LedgerSnapshot &, LedgerExportScope &scope) {
              // acc_gone alone gives kForbidden, as in the case above; paired with an end before
              // the start it gives kScopeChanged, so accounts are not judged until the range is
              // sound.
              scope.accountIDs << "acc_gone";
              scope.endDate = "2025-02-01";
          },
          kScopeChanged },
        { "currency no chosen account holds",
          [](LedgerSnapshot &, LedgerExportScope &scope) { scope.currencies << "JPY"; },
          kScopeChanged },
        { "all accounts claimed but one missing",
          [](LedgerSnapshot &, LedgerExportScope &scope) {
              scope.includesAllVisibleAccounts = true;
          },
          kScopeChanged },
        { "all accounts claimed and chosen",
          [](LedgerSnapshot &, LedgerExportScope &scope) {
              scope.includesAllVisibleAccounts = true;
              scope.accountIDs << "acc_tokyo";
          },
          kOK },
        { "all currencies claimed but VND missing",
          [](LedgerSnapshot &, LedgerExportScope &scope) {
              scope.includesAllVisibleCurrencies = true;
          },
          kScopeChanged },
        { "all currencies claimed and chosen",
          [](LedgerSnapshot &, LedgerExportScope &scope) {
              // USD, CNY and VND are enough although acc_tokyo holds JPY: the claim is measured
              // against the currencies of the chosen accounts, not of all visible ones.
              scope.includesAllVisibleCurrencies = true;
              scope.currencies << "VND";
          },
          kOK },
    };
    for (const auto &c : cases) {
        LedgerSnapshot s = company();
        LedgerExportScope scope = march({ "acc_cash", "acc_bank" }, { "USD", "CNY" });
        c.change(s, scope);
        EXPECT_EQ(outcome([&] { LedgerExportSelection(s, scope); }), c.expected) << c.name;
    }
}

TEST(LedgerExportSelectionTest, MemberWithOneGrantMayExportOnlyThatAccount)
{
    const LedgerSnapshot clerk = companyAsClerk();
    EXPECT_EQ(outcome([&] { LedgerExportSelection(clerk, march({ "acc_bank" }, { "USD" })); }),
              kForbidden);
    LedgerExportScope all = march({ "acc_cash" }, { "USD", "CNY" });
    // Both claims hold for the clerk with acc_cash alone, since they are measured against what
    // this member can see, not against the whole company.
    all.includesAllVisibleAccounts = true;
    all.includesAllVisibleCurrencies = true;
    EXPECT_EQ(outcome([&] { LedgerExportSelection(clerk, all); }), kOK);

    // A newly granted account breaks an "all accounts" scope and leaves a plain one valid.
    LedgerSnapshot widened = clerk;
    widened.currentMember.accountGrants->append(AccountGrant{ "acc_tokyo", { "view" } });
    EXPECT_EQ(outcome([&] { LedgerExportSelection(widened, all); }), kScopeChanged);
    // The currency claim stays on and still holds: acc_tokyo is now visible but not chosen, so its
    // JPY is not asked for.
    all.includesAllVisibleAccounts = false;
    EXPECT_EQ(outcome([&] { LedgerExportSelection(widened, all); }), kOK);
}

TEST(LedgerExportSelectionTest, ReducesToChosenAccountsCurrenciesAndRecordsKeptWhole)
{
    const LedgerExportSelection selection(companyAsClerk(), march({ "acc_cash" }, { "USD" }));
    const LedgerSnapshot &s = selection.snapshot();

    ASSERT_EQ(s.accounts.size(), 1);
    EXPECT_EQ(s.accounts[0].id, "acc_cash");
    EXPECT_EQ(s.accounts[0].currencies, QList<QString>{ "USD" });
    EXPECT_EQ(s.accounts[0].balances, (QMap<QString, qint64>{ { "USD", 100000 } }));

    // The exchange and the refund move CNY only on the cash box, so they stay out; the transfer
    // to the hidden bank is selected with both its legs.
    EXPECT_EQ(idsOf(s.transactions), (QStringList{ "tx_01", "tx_03", "tx_05" }));
    // The transfer equals the original record, bank leg included, although the clerk may not
    // export that account. It moves from index 2 to 1 because a record before it was left out.
    EXPECT_EQ(s.transactions[1], companyAsClerk().transactions[2]);
    EXPECT_EQ(s.members, companyAsClerk().members);
    EXPECT_EQ(s.categories, companyAsClerk().categories);
    EXPECT_FALSE(s.capital.has_value());
    EXPECT_FALSE(s.dividends.has_value());

    // Only the fully covered lunch lists receipts; its missing attachment id is skipped.
    EXPECT_EQ(s.attachments.size(), 2);
    // Three records give three entries, not four: the transfer keeps both legs in the snapshot,
    // but only its acc_cash leg lies in scope and is counted.
    EXPECT_EQ(selection.preview(), (LedgerExportPreview{ 3, 3, 1, QList<QString>{ "USD" }, 2 }));
}

// One leg in scope is enough to select a record, but its receipts are listed only when all its
// legs are in scope. The transfer fails this by account, the exchange by currency.
TEST(LedgerExportSelectionTest, PartlyCoveredRecordsAreSelectedButListNoReceipts)
{
    LedgerSnapshot s = company();
    // The transfer and an exchange inside the cash box from USD into CNY carry receipts.
    s.transactions[2].attachmentIDs = { "att_3" };
    LedgerTransaction inside
        = record("tx_08", "exchange", "2025-03-08",
                 { leg("acc_cash", "USD", -100), leg("acc_cash", "CNY", 700) });
    inside.attachmentIDs = { "att_4" };
    s.transactions.append(inside);
    s.attachments << attachment("att_3", "transfer.pdf", "tx_03")
                  << attachment("att_4", "exchange.pdf", "tx_08");

    const LedgerExportSelection selection(s, march({ "acc_cash" }, { "USD" }));
    EXPECT_EQ(idsOf(selection.snapshot().transactions),
              (QStringList{ "tx_01", "tx_03", "tx_05", "tx_08" }));
    EXPECT_EQ(selection.preview().transactionCount, 4);
    EXPECT_EQ(selection.preview().entryCount, 4);
    EXPECT_EQ(selection.preview().receiptCount, 2);
    QStringList attachmentIDs;
    for (const Attachment &a : selection.snapshot().attachments)
        attachmentIDs << a.id;
    EXPECT_EQ(attachmentIDs, (QStringList{ "att_1", "att_2" }));
}

TEST(LedgerExportSelectionTest, RangeKindsAndReversalsAreTestedRecordByRecord)
{
    const LedgerSnapshot s = company();
    // The scopes below claim all accounts and all currencies, which is accepted only while these
    // sets name every one the fixture has; adding one there would turn the selections into
    // refusals.
    const QSet<QString> accounts{ "acc_cash", "acc_bank", "acc_tokyo" };
    const QSet<QString> currencies{ "USD", "CNY", "VND", "JPY" };
    const struct
    {
        const char *start;
        const char *end;
        QSet<QString> kinds;
        QStringList expected;
    } cases[] = {
        // Both boundary days are included.
        { "2025-03-02", "2025-03-04", kAllKinds, { "tx_02", "tx_03", "tx_04" } },
        { "2025-03-05", "2025-03-05", kAllKinds, { "tx_05" } },
        // The reversal alone, or the reversed record alone, by kind.
        { "2025-03-01", "2025-03-31", { "reversal" }, { "tx_05" } },
        { "2025-03-01", "2025-03-31", { "expense" }, { "tx_01" } },
        // A record without legs is never selected; an unknown kind selects nothing.
        { "2025-03-07", "2025-03-07", kAllKinds, {} },
        { "2025-03-01", "2025-03-31", { "Expense" }, {} },
    };
    for (const auto &c : cases) {
        const LedgerExportSelection selection(
            s,
            LedgerExportScope{ c.start, c.end, accounts, currencies, c.kinds, true, true, false });
        // An unknown kind is accepted and matches nothing, whereas an empty kind set is refused.
        // The comparison is case-sensitive, so "Expense" misses tx_01.
        EXPECT_EQ(idsOf(selection.snapshot().transactions), c.expected) << c.start << " " << c.end;
    }
    const LedgerExportSelection reversal(s,
                                         LedgerExportScope{ "2025-03-05", "2025-03-05", accounts,
                                                            currencies, kAllKinds, true, true,
                                                            false });
    // The reversed record lies outside this one-day range, yet the link to it is kept, so a
    // selected reversal can name a record the selection doesn't hold.
    EXPECT_EQ(reversal.snapshot().transactions[0].reversalOf, QString("tx_01"));
}

// Days are selected by plain text order, whatever a record's day looks like: ten units compared
// as numbers must order exactly as the text does, and other lengths as text.
TEST(LedgerExportSelectionTest, RecordDaysAreSelectedInTextOrderWhateverTheirShape)
{
    // The first unit that differs decides. With a day of 2 and an Arabic-Indic zero that is 2
    // against 3, below the end, so the odd digit never matters; after a 3 it is the last unit,
    // which sorts after 1 and falls outside. A slash sorts after a dash, and "2025-03" is a prefix
    // of the start day and so comes before it.
    const struct
    {
        const char *start;
        const char *end;
        const char *day;
        bool selected;
    } cases[] = {
        { "2025-03-01", "2025-03-31", "2025-03-01", true },
        { "2025-03-01", "2025-03-31", "2025-03-31", true },
        { "2025-03-01", "2025-03-31", "2025-02-28", false },
        { "2025-03-01", "2025-03-31", "2025-04-01", false },
        { "2025-03-01", "2025-03-31", "2025-03-00", false },
        { "2025-03-01", "2025-03-31", "2025-03-32", false },
        { "2025-03-01", "2025-03-31", "2025/03/15", false },
        { "2025-03-01", "2025-03-31", "2025-03-3a", false },
        { "2025-03-01", "2025-03-31", "2025-03-2٠", true },
        { "2025-03-01", "2025-03-31", "2025-03-3٠", false },
        { "2025-03-01", "2025-03-31", "２025-03-10", false },
        { "2025-03-01", "2025-03-31", "2025-03-1", true },
        { "2025-03-01", "2025-03-31", "2025-03-15T10", true },
        { "2025-03-01", "2025-03-31", "2025-03", false },
        { "2025-03-01", "2025-03-31", "", false },
        // Over years, every unit of the year counts in its place.
        { "2015-06-01", "2025-05-31", "2016-01-01", true },
        { "2015-06-01", "2025-05-31", "2020-12-31", true },
        { "2015-06-01", "2025-05-31", "2015-05-31", false },
        { "2015-06-01", "2025-05-31", "2025-06-01", false },
        { "2015-06-01", "2025-05-31", "2034-01-01", false },
    };
    for (const auto &c : cases) {
        LedgerSnapshot s = company();
        s.transactions = { record("tx_day", "expense", QString::fromUtf8(c.day),
                                  { leg("acc_cash", "USD", -100) }) };
        const LedgerExportSelection selection(
            s,
            LedgerExportScope{
                c.start, c.end, { "acc_cash" }, { "USD" }, kAllKinds, false, false, false });
        EXPECT_EQ(selection.preview().transactionCount, c.selected ? 1 : 0)
            << c.day << " within " << c.start << " " << c.end;
    }
}

TEST(LedgerExportSelectionTest, ArchivedAccountsExportAndAccountsWithoutChosenCurrencyDrop)
{
    const LedgerSnapshot s = company();
    const LedgerExportSelection tokyo(s, march({ "acc_tokyo" }, { "JPY" }));
    EXPECT_EQ(tokyo.preview().accountCount, 1);
    EXPECT_TRUE(tokyo.snapshot().accounts[0].archived);
    EXPECT_EQ(idsOf(tokyo.snapshot().transactions), QStringList{ "tx_04" });

    // acc_tokyo has no USD and is dropped quietly. The scope is still accepted because acc_cash
    // holds USD; a currency that none of the chosen accounts holds is refused.
    const LedgerExportSelection dropped(s, march({ "acc_cash", "acc_tokyo" }, { "USD" }));
    EXPECT_EQ(dropped.preview().accountCount, 1);
    EXPECT_EQ(dropped.snapshot().accounts[0].id, "acc_cash");
}

TEST(LedgerExportSelectionTest, ReceiptIndexCountsOnlyReceiptsOfSelectedOrUnlinkedRecords)
{
    LedgerSnapshot s = company();
    s.attachments[0].transactionID.reset(); // uploaded, not linked back
    s.attachments[1].transactionID = "tx_99"; // linked to a record outside the selection
    LedgerExportScope scope = march({ "acc_cash" }, { "USD" });

    const LedgerExportSelection indexed(s, scope);
    // Both stay in the snapshot because a selected record still lists their ids. The count looks
    // at the link back as well: it takes the unlinked one and leaves out the one tied to tx_99.
    EXPECT_EQ(indexed.snapshot().attachments.size(), 2);
    EXPECT_EQ(indexed.preview().receiptCount, 1);

    scope.includesReceiptIndex = false;
    const LedgerExportSelection plain(s, scope);
    EXPECT_TRUE(plain.snapshot().attachments.isEmpty());
    EXPECT_EQ(plain.preview().receiptCount, 0);
}

TEST(LedgerExportSelectionTest, PreviewListsTheScopesCurrenciesInOrder)
{
    const LedgerExportSelection selection(
        company(), march({ "acc_cash", "acc_bank" }, { "VND", "CNY", "USD" }));
    // QSet has no fixed order, so the selection has to sort the currencies itself for the preview
    // to be the same on each run.
    EXPECT_EQ(selection.preview().currencies, (QList<QString>{ "CNY", "USD", "VND" }));
    EXPECT_EQ(selection.preview().entryCount, 7);
}

} // namespace
