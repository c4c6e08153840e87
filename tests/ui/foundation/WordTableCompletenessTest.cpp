/*
 * Checks that the word tables behind the interface are whole, so that a gap fails here before a
 * page shows it. The tables in code are walked row by row for four texts each and held to a row
 * count; the access table is also checked for a list of keys. The resource tables, one per
 * language code, must agree on their keys and hold no blank text. The lists of keys and the counts
 * are kept by hand and change together with the tables.
 */
#include "foundation/AccessCopy.h"
#include "foundation/FileDialogCopy.h"
#include "foundation/L.h"
#include "foundation/LedgerV3Copy.h"
#include "foundation/MemberAccessCopy.h"
#include "foundation/ShellCopy.h"
#include "shared/CapitalCopy.h"
#include "shared/CategoryLibraryCopy.h"
#include "shared/CompanyIdentityCopy.h"
#include "shared/DividendsCopy.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "shared/FinancialSettingsCopy.h"
#include "shared/ManagementRecoveryCopy.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Holds one table to its row count and each row to four texts. The count catches a row lost or
// added, which the check of the texts alone would pass over. A wrong count does not stop the walk,
// so the rows are still checked.
void expectFourTexts(const char *name, const WordTable &table, qsizetype rows)
{
    EXPECT_EQ(table.rows().size(), rows) << name;
    for (auto it = table.rows().cbegin(); it != table.rows().cend(); ++it) {
        const LocalizedText &t = it.value();
        // A null text is caught before it is read, and an empty one by its first character. A text
        // of one space passes here, unlike in the resource tables, where texts are trimmed first.
        for (const char *text : { t.zh, t.id, t.vi, t.en })
            EXPECT_TRUE(text && *text) << name << " " << it.key().toStdString();
    }
}

TEST(WordTableCompletenessTest, EveryRowHasFourTexts)
{
    // The counts are exact: a 36th row in this table fails the test until 35 is raised with it.
    expectFourTexts("LedgerV3Copy", LedgerV3Copy::table(), 35);
    expectFourTexts("ShellCopy", ShellCopy::table(), 115);
    expectFourTexts("AccessCopy", AccessCopy::table(), 105);
    expectFourTexts("MemberAccessCopy", MemberAccessCopy::table(), 23);
    expectFourTexts("CapitalCopy", CapitalCopy::table(), 92);
    expectFourTexts("CapitalAnalysisCopy", CapitalAnalysisCopy::table(), 13);
    expectFourTexts("DividendsCopy", DividendsCopy::table(), 105);
    expectFourTexts("DividendCreationCopy", DividendCreationCopy::table(), 3);
    expectFourTexts("FinancialSettingsCopy", FinancialSettingsCopy::table(), 67);
    expectFourTexts("ManagementRecoveryCopy", ManagementRecoveryCopy::table(), 5);
    expectFourTexts("CompanyIdentityCopy", CompanyIdentityCopy::table(), 28);
    expectFourTexts("EntryCopy", EntryCopy::table(), 65);
    expectFourTexts("RefundEntryCopy", RefundEntryCopy::table(), 7);
    expectFourTexts("EntryWords", EntryWords::table(), 68);
    expectFourTexts("CategoryLibraryCopy", CategoryLibraryCopy::table(), 17);
    expectFourTexts("FileDialogCopy", FileDialogCopy::table(), 52);
}

// The check goes one way: the table may hold more keys than these, but each one listed must be
// there. Keys are plain strings, so the compiler cannot notice one that was renamed in the table
// only.
TEST(WordTableCompletenessTest, AccessTableHoldsEveryKeyThePagesUse)
{
    const char *used[] = {
        "editAccount",
        "renameHint",
        "handover",
        "handoverConfirm",
        "handoverHint",
        "accessRevoked",
        "settingsChanged",
        "purpose",
        "operating",
        "employee",
        "legacyRefundAccount",
        "operator",
        "unassignedOperator",
        "operatorInvalid",
        "operatorHint",
        "returnAccount",
        "noReturn",
        "returnHint",
        "responsibilityRead",
        "responsibilityBookkeeping",
        "responsibilityFunds",
        "responsibilityCorrection",
        "responsibilityOpening",
        "responsibilityDividend",
        "responsibilityCapital",
        "partlyEnabled",
        "explicitExpense",
        "unavailableAccount",
        "removeGrant",
        "inviteOperatorHint",
        "noActions",
        "invalidGrants",
        "globalPermissions",
        "responsibilityPermissions",
        "dividendPermissions",
        "dividendPermissionHint",
        "capitalPermissions",
        "refundAction",
        "viewCompany",
        "exportData",
        "manageCompany",
        "viewCapital",
        "postCapital",
        "correctCapital",
        "exportCapital",
        "viewDividends",
        "settleDividends",
        "postDividends",
        "correctDividends",
        "exportDividends",
        "view",
        "income",
        "expense",
        "transferOut",
        "transferIn",
        "exchange",
        "correct",
        "opening",
        "distribution",
        "capitalContribution",
        "openDividend",
        "openCapital",
        "myWork",
        "myLedger",
        "myAccounts",
        "unassigned",
        "balanceNow",
        "viewLedger",
        "recordHint",
        "readOnly",
        "unknown",
        "recent",
        "returnFunds",
        "recordingRestricted",
        "recordingAccessHint",
        "demoChoose",
        "template.viewer",
        "template.finance",
        "template.employee",
        "template.owner",
    };
    // A missing key does not end the loop, so one run names all that are absent.
    for (const char *key : used)
        EXPECT_TRUE(AccessCopy::table().contains(QString::fromLatin1(key))) << key;
}

// Takes the Chinese keys as the measure for the other languages, then looks for the generic keys
// in that one set.
TEST(WordTableCompletenessTest, ResourceTablesShareOneKeySetWithNoEmptyText)
{
    const ResourceStringTables &shipped = ResourceStringTables::shipped();
    const QStringList codes{ "zh-Hans", "en", "id", "vi" };
    // Fatal, unlike the checks further down: value() gives an empty table for an absent code, and
    // a loop over no texts would pass without checking one.
    for (const QString &code : codes)
        ASSERT_TRUE(shipped.byCode.contains(code)) << code.toStdString();
    // As sets, the keys compare without regard to order.
    const auto keys = [&](const QString &code) {
        const QList<QString> list = shipped.byCode.value(code).keys();
        return QSet<QString>(list.begin(), list.end());
    };
    const QSet<QString> chinese = keys("zh-Hans");
    for (const QString &code : codes) {
        // Equality fails both for a key a language lacks and for one that only it has. Chinese is
        // compared with itself, which holds trivially, but it stays in the loop to have its texts
        // checked.
        EXPECT_EQ(keys(code), chinese) << code.toStdString();
        // Iterating the table yields its values, not its keys. Trimming makes a text of spaces
        // alone count as empty.
        for (const QString &text : shipped.byCode.value(code))
            EXPECT_FALSE(text.trimmed().isEmpty()) << code.toStdString();
    }
    // The generic keys pages pass to the lookup, and its placeholder.
    const char *generic[] = {
        "accountName",
        "accounts",
        "active",
        "addReceipt",
        "all",
        "allCurrencies",
        "amount",
        "app",
        "archive",
        "archived",
        "automaticAttachHint",
        "cancel",
        "capitalContribution",
        "choose",
        "close",
        "closeDetail",
        "companyName",
        "createAccount",
        "currencies",
        "currency",
        "date",
        "demoHint",
        "done",
        "dropReceipt",
        "email",
        "emptyMonth",
        "error",
        "expense",
        "export",
        "funding",
        "income",
        "inviteCode",
        "kind",
        "language",
        "linkedReceipts",
        "linkingReceipts",
        "localServer",
        "logout",
        "name",
        "newEntry",
        "noAccounts",
        "noReceipts",
        "noResults",
        "note",
        "password",
        "pendingReceiptHint",
        "pendingReceipts",
        "permissions",
        "photoFailed",
        "preview",
        "receiptHint",
        "receipts",
        "recordID",
        "recordedBy",
        "refresh",
        "refund",
        "retryLink",
        "returnFunds",
        "reversal",
        "reverseReason",
        "reversed",
        "save",
        "search",
        "separateCurrencies",
        "serverHint",
        "signed_account_movement",
        "targetCurrency",
        "uncategorized",
        "uploading",
        "unknownLabel",
        "transfer",
        "exchange",
        "opening",
        "source",
        "target",
    };
    // Looking in the Chinese set is enough: where the comparison above held, a key found here
    // exists in each of the four languages.
    for (const char *key : generic)
        EXPECT_TRUE(chinese.contains(QString::fromLatin1(key))) << key;
    // Pins one text word for word, where the checks above ask only that it is not blank.
    EXPECT_EQ(shipped.byCode.value("en").value("app"), "Brinvale");
}

} // namespace
