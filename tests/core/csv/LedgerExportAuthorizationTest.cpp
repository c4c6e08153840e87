/*
 * Tests how a prepared export is tied to the snapshot it came from. An authorization keeps the
 * identity, the chosen scope and evidence of the exported data; validate() then holds a later
 * snapshot against these and throws when they no longer agree. The tests edit copies of a snapshot
 * and compare the result of outcome() with the expected error text. They also fix which error
 * wins: identity first, then rights, then changed data. The request tests cover the object that
 * joins an authorization with the file content, name and preview.
 */
#include "csv/LedgerExportAuthorization.h"
#include "csv/LedgerExportRequest.h"

#include "CsvTestData.h"
#include "ExportFailure.h"
#include "Golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace CsvTestData;

namespace {

// The clerk exports the cash box in USD for March, with the receipt index.
LedgerExportScope cashInUSD()
{
    // Day, account, currency and kind filters together leave tx_01, tx_03 and tx_05. The CNY
    // refund, the exchange and the income fall out. The transfer stays for its cash leg, though
    // its other leg lies at the bank.
    return LedgerExportScope{ "2025-03-01",
                              "2025-03-31",
                              { "acc_cash" },
                              { "USD" },
                              { "expense", "transfer", "reversal", "refund" },
                              false,
                              false,
                              true };
}

// The id must be present, since the result of the search is dereferenced unchecked. Searching by
// id keeps a case correct after the list has been reversed. The reference is good only until the
// list is changed.
LedgerTransaction &byID(LedgerSnapshot &s, const QString &id)
{
    return *std::find_if(s.transactions.begin(), s.transactions.end(),
                         [&id](const LedgerTransaction &t) { return t.id == id; });
}

// A change made to a snapshot, and the outcome its validation must give.
struct SnapshotChange
{
    // Printed when the case fails, as all cases share one assertion.
    const char *name;
    // Edits the snapshot in place, so it must be handed a copy that no other case uses.
    std::function<void(LedgerSnapshot &)> change;
    // Text in the form outcome() returns: "ok", or the status and code of the error.
    QString expected;
};

TEST(LedgerExportAuthorizationTest, ValidatesAgainstTheSnapshotItWasPreparedFrom)
{
    const LedgerSnapshot s = companyAsClerk();
    const LedgerExportAuthorization authorization(s, cashInUSD());
    EXPECT_EQ(authorization.companyID(), "cmp_1");
    EXPECT_EQ(authorization.userID(), "usr_mem_clerk");
    EXPECT_EQ(authorization.memberID(), "mem_clerk");
    EXPECT_EQ(authorization.scope(), cashInUSD());
    EXPECT_TRUE(authorization.matchesIdentity(s));
    EXPECT_EQ(outcome([&] { authorization.validate(s); }), kOK);
    // Two authorizations built separately from equal input compare equal, so equality goes by
    // content.
    EXPECT_EQ(authorization, LedgerExportAuthorization(s, cashInUSD()));
}

// Each case applies one change to a new copy of the clerk's snapshot. Where a case makes two
// changes that would each fail, the expected text shows which check comes first.
TEST(LedgerExportAuthorizationTest, ReportsWhatChangedInTheDocumentedOrder)
{
    const SnapshotChange cases[] = {
        // Order of the service's lists does not matter: the evidence is sorted.
        { "lists reordered",
          [](LedgerSnapshot &s) {
              std::reverse(s.accounts.begin(), s.accounts.end());
              std::reverse(s.members.begin(), s.members.end());
              std::reverse(s.categories.begin(), s.categories.end());
              std::reverse(s.transactions.begin(), s.transactions.end());
              std::reverse(s.attachments.begin(), s.attachments.end());
          },
          kOK },
        // Data outside the scope may change freely.
        { "new record on another day",
          [](LedgerSnapshot &s) {
              // One day past the scope's end of 2025-03-31; account, currency and kind would all
              // fit.
              s.transactions << record("tx_10", "expense", "2025-04-01",
                                       { leg("acc_cash", "USD", -1) });
          },
          kOK },
        { "new record in another currency",
          [](LedgerSnapshot &s) {
              // Day, account and kind fit; only the currency keeps it out.
              s.transactions << record("tx_10", "expense", "2025-03-10",
                                       { leg("acc_cash", "CNY", -1) });
          },
          kOK },
        { "new record of another kind",
          [](LedgerSnapshot &s) {
              // Only the kind is wrong: income is not among the chosen kinds.
              s.transactions << record("tx_10", "income", "2025-03-10",
                                       { leg("acc_cash", "USD", 1) });
          },
          kOK },
        { "balance changed by records elsewhere",
          [](LedgerSnapshot &s) { s.accounts[0].balances["USD"] = 1; }, kOK },
        { "unused category renamed",
          [](LedgerSnapshot &s) { s.categories[1].names["zh-CN"] = "其他"; }, kOK },
        { "member without exported records renamed",
          [](LedgerSnapshot &s) { s.members[1].name = "Budi S."; }, kOK },
        { "unchosen currency added to the chosen account",
          [](LedgerSnapshot &s) { s.accounts[0].currencies << "SGD"; }, kOK },
        { "company renamed", [](LedgerSnapshot &s) { s.company.name = "Brinvale Trading Ltd"; },
          kChanged },
        { "new record inside the scope",
          [](LedgerSnapshot &s) {
              // Passes every filter of the scope, so the file would gain a row.
              s.transactions << record("tx_10", "expense", "2025-03-10",
                                       { leg("acc_cash", "USD", -1) });
          },
          kChanged },
        { "note edited", [](LedgerSnapshot &s) { byID(s, "tx_01").note = "Dinner"; }, kChanged },
        // Records the service lists in another order are compared by id, not by place.
        { "records reordered and one edited",
          [](LedgerSnapshot &s) {
              std::reverse(s.transactions.begin(), s.transactions.end());
              byID(s, "tx_05").note = "right day";
          },
          kChanged },
        { "two exported records swapped their places and their notes",
          [](LedgerSnapshot &s) {
              // After both swaps each place holds the note it had before: index 0 is now tx_05
              // with the lunch note, and index 4 is tx_01 with "wrong day". Comparing notes by
              // place would miss the change.
              std::swap(byID(s, "tx_01").note, byID(s, "tx_05").note);
              std::swap(s.transactions[0], s.transactions[4]);
          },
          kChanged },
        { "amount of a leg outside the scope edited",
          [](LedgerSnapshot &s) { byID(s, "tx_03").legs[1].amountMinor = 4999; }, kChanged },
        { "category of a record changed",
          [](LedgerSnapshot &s) { byID(s, "tx_01").categoryID = "cat_sales"; }, kChanged },
        { "reversal link added", [](LedgerSnapshot &s) { byID(s, "tx_03").reversedBy = "tx_11"; },
          kChanged },
        { "used category renamed",
          [](LedgerSnapshot &s) { s.categories[0].names["en-US"] = "Food"; }, kChanged },
        { "member who recorded an exported record renamed",
          [](LedgerSnapshot &s) { s.members[0].name = "Ana L."; }, kChanged },
        { "exported account renamed", [](LedgerSnapshot &s) { s.accounts[0].name = "Petty cash"; },
          kChanged },
        { "exported account archived", [](LedgerSnapshot &s) { s.accounts[0].archived = true; },
          kChanged },
        { "indexed receipt renamed",
          [](LedgerSnapshot &s) { s.attachments[0].name = "renamed.jpg"; }, kChanged },
        { "export right lost",
          [](LedgerSnapshot &s) { s.currentMember.permissions = QList<QString>{}; }, kForbidden },
        { "view of the chosen account lost",
          [](LedgerSnapshot &s) { s.currentMember.accountGrants = QList<AccountGrant>{}; },
          kForbidden },
        { "company no longer approved",
          [](LedgerSnapshot &s) { s.company.approvalStatus = "rejected"; }, kForbidden },
        { "chosen currency removed from the account",
          [](LedgerSnapshot &s) { s.accounts[0].currencies = { "CNY" }; }, kScopeChanged },
        { "other company", [](LedgerSnapshot &s) { s.company.id = "cmp_2"; }, kScopeChanged },
        { "other user", [](LedgerSnapshot &s) { s.currentMember.userID = "usr_x"; },
          kScopeChanged },
        // Identity is checked before anything else: a lost right in another member's snapshot
        // reads as a changed scope.
        { "other member without any right",
          [](LedgerSnapshot &s) {
              // The inactive member alone would give the forbidden outcome; the foreign id must be
              // noticed first.
              s.currentMember.id = "mem_other";
              s.currentMember.active = false;
          },
          kScopeChanged },
        // Rights are checked before the evidence.
        { "right lost and data changed",
          [](LedgerSnapshot &s) {
              // The new name alone would give kChanged, as an earlier case shows, so kForbidden
              // proves the order.
              s.company.name = "Renamed";
              s.currentMember.active = false;
          },
          kForbidden },
    };
    // Prepared once and used for every case, so validate() must give the same answers however
    // often it has run or thrown.
    const LedgerExportAuthorization authorization(companyAsClerk(), cashInUSD());
    for (const auto &c : cases) {
        // Built anew for each case, so that changes do not add up.
        LedgerSnapshot fresh = companyAsClerk();
        c.change(fresh);
        EXPECT_EQ(outcome([&] { authorization.validate(fresh); }), c.expected) << c.name;
    }
}

// The store validates first against the snapshot the export was prepared from, which still
// shares the exported record list: what lies beside the records is read anew all the same.
TEST(LedgerExportAuthorizationTest, ASnapshotSharingTheExportedRecordsIsStillCheckedBesideThem)
{
    LedgerSnapshot prepared = company();
    prepared.transactions.removeLast(); // the record without legs, which no scope selects
    // Names every account and currency of the company and sets both flags for all visible choices.
    // A new account or currency therefore no longer matches the scope, whereas the clerk's
    // narrower scope accepts an added SGD.
    const LedgerExportScope wholeLedger{ "2025-01-01",
                                         "2025-12-31",
                                         { "acc_cash", "acc_bank", "acc_tokyo" },
                                         { "USD", "CNY", "VND", "JPY" },
                                         { "expense", "income", "transfer", "exchange", "reversal",
                                           "refund" },
                                         true,
                                         true,
                                         false };
    const SnapshotChange cases[] = {
        { "unchanged", [](LedgerSnapshot &) {}, kOK },
        { "balance changed", [](LedgerSnapshot &s) { s.accounts[0].balances["USD"] = 1; }, kOK },
        { "company renamed", [](LedgerSnapshot &s) { s.company.name = "Renamed"; }, kChanged },
        { "member who recorded a record renamed",
          [](LedgerSnapshot &s) { s.members[0].name = "Ana L."; }, kChanged },
        { "used category renamed",
          [](LedgerSnapshot &s) { s.categories[0].names["en-US"] = "Food"; }, kChanged },
        { "exported account renamed", [](LedgerSnapshot &s) { s.accounts[0].name = "Petty cash"; },
          kChanged },
        { "exported account archived", [](LedgerSnapshot &s) { s.accounts[0].archived = true; },
          kChanged },
        { "export right lost",
          [](LedgerSnapshot &s) { s.currentMember.permissions = QList<QString>{}; }, kForbidden },
        { "company no longer approved",
          [](LedgerSnapshot &s) { s.company.approvalStatus = "rejected"; }, kForbidden },
        { "account newly visible",
          [](LedgerSnapshot &s) { s.accounts << account("acc_new", "New", { "USD" }); },
          kScopeChanged },
        { "currency added to an account",
          [](LedgerSnapshot &s) { s.accounts[0].currencies << "SGD"; }, kScopeChanged },
        { "note edited", [](LedgerSnapshot &s) { byID(s, "tx_02").note = "edited"; }, kChanged },
    };
    const LedgerExportAuthorization authorization(prepared, wholeLedger);
    for (const auto &c : cases) {
        // Qt lists are shared on copy until one side is written to. Cases that leave the
        // transactions alone keep the list shared with the prepared snapshot; byID() detaches it,
        // so the edited note is in a separate list.
        LedgerSnapshot later = prepared;
        c.change(later);
        EXPECT_EQ(outcome([&] { authorization.validate(later); }), c.expected) << c.name;
    }
}

TEST(LedgerExportAuthorizationTest, ReceiptsAndAllChoicesMatterOnlyWhenTheScopeSaysSo)
{
    LedgerExportScope plain = cashInUSD();
    // With the index off, receipts are no part of the evidence: one is renamed and the other
    // removed, and validation still passes.
    plain.includesReceiptIndex = false;
    const LedgerExportAuthorization withoutIndex(companyAsClerk(), plain);
    LedgerSnapshot renamed = companyAsClerk();
    renamed.attachments[0].name = "renamed.jpg";
    renamed.attachments.removeLast();
    EXPECT_EQ(outcome([&] { withoutIndex.validate(renamed); }), kOK);

    LedgerExportScope every = cashInUSD();
    // The clerk sees only the cash box, so USD and CNY are all the visible currencies and the list
    // agrees with the flag.
    every.currencies << "CNY";
    every.includesAllVisibleCurrencies = true;
    const LedgerExportAuthorization allCurrencies(companyAsClerk(), every);
    LedgerSnapshot widened = companyAsClerk();
    // Now three currencies are visible and the scope names two. Without the flag the same change
    // passes, as the table of cases above shows.
    widened.accounts[0].currencies << "SGD";
    EXPECT_EQ(outcome([&] { allCurrencies.validate(widened); }), kScopeChanged);
}

TEST(LedgerExportAuthorizationTest, IdentityCheckForTheFreshSnapshot)
{
    const LedgerSnapshot s = companyAsClerk();
    const LedgerExportAuthorization authorization(s, cashInUSD());
    LedgerSnapshot other = s;
    // User and company stay the same, so the member id alone is enough to break the match.
    other.currentMember.id = "mem_owner";
    EXPECT_FALSE(authorization.matchesIdentity(other));
    // Asks the same question as matchesIdentity() but answers with an error instead of false.
    EXPECT_EQ(outcome([&] { authorization.requireIdentity(other); }), kScopeChanged);
    // Identity alone: a snapshot that would fail every other check still matches.
    LedgerSnapshot broken = s;
    broken.company.approvalStatus = "pending";
    broken.transactions.clear();
    EXPECT_EQ(outcome([&] { authorization.requireIdentity(broken); }), kOK);
}

TEST(LedgerExportRequestTest, HoldsTheFileOfTheReducedSnapshotAndItsName)
{
    const LedgerExportRequest request(companyAsClerk(), cashInUSD(), "vi-VN");
    expectGolden(request.content(), "ledger-export-cash-usd.csv");
    EXPECT_EQ(request.fileBytes(), request.content().toUtf8());
    // The three bytes are U+FEFF in UTF-8, directly followed by the quoted first column name.
    EXPECT_TRUE(request.fileBytes().startsWith("\xEF\xBB\xBF\"transaction_id\""));
    EXPECT_EQ(request.filename(), "vantor-ledger-2025-03-01_2025-03-31.csv");
    // The numbers agree with the scope: three records with one leg each in it, one account, USD,
    // and the two receipts of tx_01. The unknown id att_missing is not counted.
    EXPECT_EQ(request.preview(), (LedgerExportPreview{ 3, 3, 1, QList<QString>{ "USD" }, 2 }));
    EXPECT_EQ(request.authorization(), LedgerExportAuthorization(companyAsClerk(), cashInUSD()));
    // The snapshot is built again here, so nothing is shared with the one the request was prepared
    // from.
    EXPECT_EQ(outcome([&] { request.authorization().validate(companyAsClerk()); }), kOK);
}

TEST(LedgerExportRequestTest, FileNameNamesOneDayOnce)
{
    // Equal start and end give a single date, otherwise both are joined by an underscore. No
    // record falls on 2025-01-01, so the first case also shows that an empty selection can be
    // prepared.
    const struct
    {
        const char *start;
        const char *end;
        const char *filename;
    } cases[] = {
        { "2025-01-01", "2025-01-01", "vantor-ledger-2025-01-01.csv" },
        { "2025-01-01", "2025-12-31", "vantor-ledger-2025-01-01_2025-12-31.csv" },
        { "2025-03-05", "2025-03-05", "vantor-ledger-2025-03-05.csv" },
    };
    for (const auto &c : cases) {
        // A new scope for each case; only the dates differ from the default.
        LedgerExportScope scope = cashInUSD();
        scope.startDate = c.start;
        scope.endDate = c.end;
        EXPECT_EQ(LedgerExportRequest(company(), scope, "en-US").filename(), c.filename);
    }
}

TEST(LedgerExportRequestTest, PreparationFailsWithTheSelectionsError)
{
    LedgerExportScope scope = cashInUSD();
    // The clerk has no grant for the bank, and one such account makes the whole request fail
    // rather than shrink.
    scope.accountIDs << "acc_bank";
    EXPECT_EQ(outcome([&] { LedgerExportRequest(companyAsClerk(), scope, "en-US"); }), kForbidden);
    // Starts over so that the bank account does not decide the next outcome as well.
    scope = cashInUSD();
    // The end now lies before the start of 2025-03-01.
    scope.endDate = "2025-02-28";
    EXPECT_EQ(outcome([&] { LedgerExportRequest(companyAsClerk(), scope, "en-US"); }),
              kScopeChanged);
    // The authorization alone fails in the same way, without a request around it.
    EXPECT_EQ(outcome([&] { LedgerExportAuthorization(companyAsClerk(), scope); }), kScopeChanged);
}

} // namespace
