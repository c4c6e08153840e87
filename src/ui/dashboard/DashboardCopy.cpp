/*
 * Supplies the currency strip's wording in four languages from one fixed table, and takes the
 * names of chosen currencies from EntryWords.
 */
#include "dashboard/DashboardCopy.h"

#include "shared/EntryWords.h"

namespace DashboardCopy {

const WordTable &table()
{
    // Built on the first call and kept, so the returned reference stays valid. Texts are
    // positional: Chinese, Indonesian, Vietnamese, English.
    static const WordTable words{
        { "analysisCurrency",
          { "分析币种", "Mata uang analisis", "Tiền tệ phân tích", "Analysis currency" } },
        { "moreDetails",
          { "账户与余额变化", "Akun dan perubahan saldo", "Tài khoản và biến động số dư",
            "Accounts and balance changes" } },
        { "chooseCurrency",
          { "选择此分析币种", "Pilih mata uang analisis ini", "Chọn tiền tệ phân tích này",
            "Use this analysis currency" } },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

QString currencyChoice(const QString &selected, const QString &locale)
{
    return selected.isEmpty() ? text(QStringLiteral("analysisCurrency"), locale)
                              : EntryWords::currency(selected, locale);
}

QString stripAccessibleName(const QString &selected, const QString &locale)
{
    // Without a choice the phrase stands on both sides of the dot: "Analysis currency · Analysis
    // currency".
    return text(QStringLiteral("analysisCurrency"), locale) + QStringLiteral(" \u00B7 ")
        + currencyChoice(selected, locale);
}

} // namespace DashboardCopy
