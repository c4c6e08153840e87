/*
 * Works out the figures of the preview lines from typed text and account balances, as whole
 * numbers of minor units. Unreadable amounts and missing balances come back as empty results,
 * which callers turn into a dash or an answer.
 */
#include "entry/EntryMoneyPreview.h"

#include "money/Money.h"
#include "shared/EntryWords.h"

namespace EntryMoneyPreview {

std::optional<qint64> positiveAmount(const QString &text, const QString &currency,
                                     const QString &numericLocale)
{
    try {
        const qint64 value = Money::parse(text, currency, numericLocale);
        // Zero and negative amounts end in the same empty result as text that fails to parse.
        if (value > 0)
            return value;
    } catch (const MoneyError &) {
    }
    return std::nullopt;
}

QString balanceAfter(const std::optional<qint64> &balance, qint64 amount, bool adds,
                     const QString &currency, const QString &locale)
{
    if (!balance)
        return QStringLiteral("\u2014");
    qint64 result = 0;
    // Signed overflow would be undefined, so the builtins report it. The limit itself is still
    // formatted; one minor unit beyond it gives the words.
    const bool overflow = adds ? __builtin_add_overflow(*balance, amount, &result)
                               : __builtin_sub_overflow(*balance, amount, &result);
    if (overflow || result > kBalanceLimit || result < -kBalanceLimit)
        return EntryWords::text(QStringLiteral("balanceLimit"), locale);
    return Money::format(result, currency, locale);
}

bool reserveUnavailable(const std::optional<Account> &account, const QString &kind,
                        const QString &amount, const QString &currency,
                        const QString &numericLocale)
{
    static const QStringList outgoing{ QStringLiteral("expense"), QStringLiteral("refund"),
                                       QStringLiteral("transfer"), QStringLiteral("exchange") };
    if (!account || !account->isEmployeeAccount() || !outgoing.contains(kind))
        return false;
    const std::optional<qint64> parsed = positiveAmount(amount, currency, numericLocale);
    // An unfinished or unreadable amount raises no objection.
    if (!parsed)
        return false;
    const std::optional<qint64> balance = balanceOf(*account, currency);
    return !balance || *parsed > *balance;
}

std::optional<qint64> balanceOf(const Account &account, const QString &currency)
{
    // A plain value lookup would return 0 for a missing currency and hide that the balance is
    // unknown.
    const auto it = account.balances.constFind(currency);
    if (it == account.balances.cend())
        return std::nullopt;
    return *it;
}

} // namespace EntryMoneyPreview
