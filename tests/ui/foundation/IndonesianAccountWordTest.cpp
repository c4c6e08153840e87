/*
 * Guards one choice of words in the Indonesian interface texts: a fund account is "akun", and
 * "rekening" may stand only where a list allows it. The first test walks through the rows of the
 * listed word tables and looks up each Indonesian text that holds the unwanted word by its table
 * and key. That only forbids a word, so the second test fixes what some dividend and capital texts
 * do say, reading them through text() with a key and a locale.
 */
#include "accounts/AccountsCopy.h"
#include "dashboard/CurrencyFundsCopy.h"
#include "dashboard/DashboardCopy.h"
#include "exchange/LedgerExportCopy.h"
#include "exchange/LedgerImportCopy.h"
#include "foundation/AccessCopy.h"
#include "foundation/LedgerV3Copy.h"
#include "foundation/MemberAccessCopy.h"
#include "foundation/ShellCopy.h"
#include "ledger/LedgerFilterCopy.h"
#include "ledger/LedgerSettlementCopy.h"
#include "settings/SettingsDirectoryCopy.h"
#include "shared/AccountsReportCopy.h"
#include "shared/CapitalCopy.h"
#include "shared/CompanyIdentityCopy.h"
#include "shared/DistributionSettlementCopy.h"
#include "shared/DividendsCopy.h"
#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"
#include "shared/FinanceCopy.h"
#include "shared/FinancialSettingsCopy.h"
#include "shared/ReportCopy.h"
#include "signin/AuthEntryCopy.h"
#include "signin/CompanyAccessCopy.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Indonesian calls a fund account "akun" throughout. "Rekening" stays only in the texts given
// word for word with the product's wording, listed here by table and key.
TEST(IndonesianAccountWordTest, FundAccountsAreCalledAkun)
{
    // An entry permits the word without requiring it, so one whose text no longer says "rekening"
    // stays here unnoticed. A new text with the word fails the test until it is reworded or its
    // table and key are added.
    const QSet<QString> givenTexts{
        "AccessCopy.myAccounts",
        "AccessCopy.unassigned",
        "AccessCopy.editAccount",
        "AccessCopy.accountPermissions",
        "AccessCopy.responsibilityPermissions",
        "AccessCopy.responsibilityRead",
        "AccessCopy.distribution",
        "AccessCopy.transferIn",
        "AccountsCopy.operating",
        "AccountsCopy.currencyFunding",
        "AccountsCopy.fundingHint",
        "AccountsCopy.noFundingOperator",
        "AuthEntryCopy.hero",
        "AuthEntryCopy.coreAccounts",
        "AuthEntryCopy.featureTeamDetail",
        "EntryCopy.correctTransferHint",
        "MemberAccessCopy.assigned",
        "MemberAccessCopy.accounts",
        "MemberAccessCopy.dailyHint",
        "MemberAccessCopy.employeeHint",
        "MemberAccessCopy.advancedHint",
        "MemberAccessCopy.choose",
        "MemberAccessCopy.changeHint",
        "MemberAccessCopy.ownOnly",
        "MemberAccessCopy.manageEmployee",
    };
    // The names must match the part before the dot in the entries above letter for letter, or a
    // permitted text would be reported. A table is searched only if it stands in this array, so a
    // new one has to be added by hand.
    const std::pair<const char *, const WordTable &> tables[] = {
        { "AccessCopy", AccessCopy::table() },
        { "AccountsCopy", AccountsCopy::table() },
        { "AccountsReportCopy", AccountsReportCopy::table() },
        { "AuthEntryCopy", AuthEntryCopy::table() },
        { "CapitalCopy", CapitalCopy::table() },
        { "CompanyAccessCopy", CompanyAccessCopy::table() },
        { "CompanyIdentityCopy", CompanyIdentityCopy::table() },
        { "CurrencyFundsCopy", CurrencyFundsCopy::table() },
        { "DashboardCopy", DashboardCopy::table() },
        { "DistributionSettlementCopy", DistributionSettlementCopy::table() },
        { "DividendsCopy", DividendsCopy::table() },
        { "EntryCopy", EntryCopy::table() },
        { "EntryWords", EntryWords::table() },
        { "FinanceCopy", FinanceCopy::table() },
        { "FinancialSettingsCopy", FinancialSettingsCopy::table() },
        { "LedgerExportCopy", LedgerExportCopy::table() },
        { "LedgerFilterCopy", LedgerFilterCopy::table() },
        { "LedgerImportCopy", LedgerImportCopy::table() },
        { "LedgerSettlementCopy", LedgerSettlementCopy::table() },
        { "LedgerV3Copy", LedgerV3Copy::table() },
        { "MemberAccessCopy", MemberAccessCopy::table() },
        { "ReportCopy", ReportCopy::table() },
        { "SettingsDirectoryCopy", SettingsDirectoryCopy::table() },
        { "ShellCopy", ShellCopy::table() },
    };
    for (const auto &[name, table] : tables) {
        for (auto it = table.rows().cbegin(); it != table.rows().cend(); ++it) {
            // The row "hero" of AuthEntryCopy becomes "AuthEntryCopy.hero", the form used in
            // `givenTexts`.
            const QString where = QString::fromLatin1(name) + QLatin1Char('.') + it.key();
            const QString indonesian = QString::fromUtf8(it.value().id);
            // Ignoring case catches the word at the start of a sentence too, and since contains()
            // looks for a substring, forms with an ending such as "rekeningnya" count as well.
            if (indonesian.contains(QStringLiteral("rekening"), Qt::CaseInsensitive)) {
                // EXPECT lets the loops run on, so a single run lists all the offending texts and
                // not just the first.
                EXPECT_TRUE(givenTexts.contains(where))
                    << where.toStdString() << ": " << indonesian.toStdString();
            }
        }
    }
}

// The dividend and capital texts that name a fund account, in the Indonesian they now share.
TEST(IndonesianAccountWordTest, DividendAndCapitalTextsSayAkun)
{
    const QString id = QStringLiteral("id-ID");
    EXPECT_EQ(DividendsCopy::text(QStringLiteral("account"), id), QStringLiteral("Akun dana"));
    EXPECT_EQ(DividendsCopy::text(QStringLiteral("fundsInsufficient"), id),
              QStringLiteral("Saldo akun dana yang dipilih tidak cukup."));
    EXPECT_EQ(DividendsCopy::text(QStringLiteral("accountHidden"), id),
              QStringLiteral("Anda saat ini tidak dapat melihat akun dana asal"));
    // Only the end of this hint is fixed, so the wording before it may change without touching the
    // test.
    EXPECT_TRUE(CapitalCopy::text(QStringLiteral("historyBasisHint"), id)
                    .endsWith(QStringLiteral("tidak menambah saldo akun.")));
}

} // namespace
