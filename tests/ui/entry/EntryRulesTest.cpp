/*
 * Checks the rules that decide which account an entry starts on, whether a chosen target or
 * category still stands, and how a refusal is worded. The functions work on lists built by hand,
 * without a store or a widget. The account rules answer with an empty id when there is no clear
 * choice, whereas validateCategory throws an EntryValidationError. That error carries its case and
 * details, and message() turns them into text for a locale.
 */
#include "entry/EntryRules.h"
#include "entry/EntryValidationError.h"

#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

namespace {

using RuleErrorCase = EntryValidationError::Case;

Account ruleAccount(const char *id, QList<QString> currencies, bool archived = false)
{
    Account a = SnapshotBuilders::account(id, std::move(currencies), {});
    a.archived = archived;
    return a;
}

// The caller's id is looked at first, then the remembered account, then a sole active account.
// Each step is final once it applies: the caller's archived A gives nothing although the saved B
// with IDR would fit, and a remembered Z that is gone does not fall through to B.
TEST(EntryRulesTest, InitialAccountNeverPicksOneOfSeveral)
{
    const QList<Account> two{ ruleAccount("A", { "USD" }), ruleAccount("B", { "IDR" }) };
    const QList<Account> oneActive{ ruleAccount("A", { "USD" }, true),
                                    ruleAccount("B", { "IDR" }) };
    struct RuleCase
    {
        // No value means that the caller named no account; an empty string means that it did, and
        // stops the search for another.
        std::optional<QString> explicitID;
        // Counts only together with the currency: A is taken with USD but not with IDR, which it
        // does not hold.
        const char *preferred;
        const char *currency;
        QList<Account> accounts;
        const char *expected;
        const char *what;
    } cases[] = {
        { QString("B"), "A", "USD", two, "B", "the caller's account" },
        { QString("A"), "B", "IDR", oneActive, "", "the caller's archived account, not the saved" },
        { QString(""), "", "", oneActive, "", "an empty caller's id is still the caller's" },
        { std::nullopt, "", "", two, "", "two accounts, nothing remembered" },
        { std::nullopt, "", "", oneActive, "B", "the only active account" },
        { std::nullopt, "A", "USD", two, "A", "remembered with its currency" },
        { std::nullopt, "A", "IDR", two, "", "remembered currency no longer held" },
        { std::nullopt, "Z", "USD", oneActive, "", "remembered account gone, no single fallback" },
        { std::nullopt, "a", "USD", two, "", "ids compare exactly" },
    };
    for (const RuleCase &c : cases)
        EXPECT_EQ(EntryRules::initialAccountID(c.explicitID, c.preferred, c.currency, c.accounts),
                  c.expected)
            << c.what;
}

// B is not in the list, and A is not offered in its place even though it is the only account. This
// differs on purpose from the start account above, where a sole active one is taken: a target is
// where money goes.
TEST(EntryRulesTest, RetainedTargetNeverSubstitutes)
{
    const QList<Account> one{ ruleAccount("A", { "USD" }) };
    EXPECT_EQ(EntryRules::retainedTarget("A", one), "A");
    EXPECT_EQ(EntryRules::retainedTarget("B", one), "");
    EXPECT_EQ(EntryRules::retainedTarget("", one), "");
}

// For income and expense the id must name an active category of the same kind; a subcategory will
// do. The other kinds are not checked at all, so even the unknown id "x" passes for an exchange.
TEST(EntryRulesTest, CategoryRequiredOnlyForIncomeAndExpense)
{
    Category food{ "food", "expense" };
    Category child{ "lunch", "expense" };
    child.parentID = "food";
    Category old{ "old", "expense" };
    old.archived = true;
    Category sales{ "sales", "income" };
    const QList<Category> categories{ food, child, old, sales };
    struct RuleCase
    {
        const char *kind;
        const char *id;
        bool accepted;
    } cases[] = {
        { "expense", "food", true }, { "expense", "lunch", true },  { "expense", "", false },
        { "expense", "old", false }, { "expense", "sales", false }, { "income", "sales", true },
        { "transfer", "", true },    { "exchange", "x", true },     { "refund", "", true },
        { "opening", "", true },
    };
    for (const RuleCase &c : cases) {
        // Acceptance shows only as the absence of an exception. An exception of another type is
        // not caught here and fails the test.
        bool accepted = true;
        try {
            EntryRules::validateCategory(c.kind, c.id, categories);
        } catch (const EntryValidationError &error) {
            EXPECT_EQ(error.errorCase(), RuleErrorCase::categoryRequired);
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted) << c.kind << " " << c.id;
    }
}

// The language part of the locale picks the text, so en-AU reads as English, while fr-FR and an
// empty locale fall back to Chinese. Figures follow the locale and the currency: 1500000 becomes
// IDR 15.000 in Indonesian, and 123456 stays VND 123.456 because the dong has no smaller unit
// here.
TEST(EntryRulesTest, ValidationMessagesInTheFourLanguages)
{
    struct MessageCase
    {
        EntryValidationError error;
        const char *locale;
        const char *text;
    } cases[] = {
        { EntryValidationError::reserveInsufficient(1250, "USD"), "en-US",
          "Insufficient petty cash. Available balance in this currency: USD 12.50" },
        { EntryValidationError::reserveInsufficient(1250, "USD"), "zh-CN",
          "备用金余额不足。此币种可用余额： USD 12.50" },
        { EntryValidationError::reserveInsufficient(1500000, "IDR"), "id-ID",
          "Saldo kas karyawan tidak cukup. Saldo tersedia: IDR 15.000" },
        { EntryValidationError::reserveInsufficient(123456, "VND"), "vi-VN",
          "Tiền tạm ứng không đủ. Số dư khả dụng: VND 123.456" },
        { EntryValidationError::reserveInsufficient(-500, "USD"), "en-US",
          "Insufficient petty cash. Available balance in this currency: USD \u22125.00" },
        { EntryValidationError::reserveUnknown("VND"), "en-US",
          "Unable to confirm the petty cash balance. Refresh and try again. Currency: VND" },
        { EntryValidationError(RuleErrorCase::destinationRequired), "fr-FR",
          "请重新选择有效的目标账户，不会自动改用其他账户。" },
        { EntryValidationError(RuleErrorCase::categoryRequired), "en-AU",
          "Select a purpose category" },
        { EntryValidationError(RuleErrorCase::accountRequired), "", "请选择资金账户及币种。" },
        { EntryValidationError(RuleErrorCase::positiveAmount), "vi-VN",
          "Nhập số tiền lớn hơn không." },
        { EntryValidationError(RuleErrorCase::openingUnavailable), "en-US",
          "An opening balance cannot be entered for this account right now. Check your "
          "permissions or existing opening balance records." },
    };
    for (const MessageCase &c : cases)
        EXPECT_EQ(c.error.message(c.locale), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(EntryValidationError::reserveUnknown("USD"),
              EntryValidationError::reserveUnknown("USD"));
    // Same case and same currency: the amount alone has to make two errors differ.
    EXPECT_FALSE(EntryValidationError::reserveInsufficient(1, "USD")
                 == EntryValidationError::reserveInsufficient(2, "USD"));
}

} // namespace
