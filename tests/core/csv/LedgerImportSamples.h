#pragma once

#include "csv/LedgerImportPlan.h"
#include "model/LedgerSnapshot.h"

#include <QByteArray>
#include <QStringList>

#include <ostream>

// A small company for import tests: CNY cash, a CNY/USD bank, an employee account that returns
// to cash, an archived namesake of the bank, and one category on each side.
namespace LedgerImportSamples {

inline const QStringList kAllActions{ "view",       "income",   "expense", "transferOut",
                                      "transferIn", "exchange", "opening" };

inline Account importAccount(const char *id, const char *name, QList<QString> currencies)
{
    Account a;
    a.id = id;
    a.name = name;
    a.currencies = std::move(currencies);
    return a;
}

inline Category importCategory(const char *id, const char *kind, QMap<QString, QString> names)
{
    Category c;
    c.id = id;
    c.kind = kind;
    c.names = std::move(names);
    return c;
}

inline LedgerSnapshot importCompany(const char *companyID = "c1")
{
    LedgerSnapshot s;
    s.company.id = companyID;
    s.company.name = "Company";
    Member &me = s.currentMember;
    me.id = "m1";
    me.role = "owner";
    me.active = true;
    Account cash = importAccount("cash", "Cash", { "CNY" });
    Account bank = importAccount("bank", "Bank", { "CNY", "USD" });
    Account staff = importAccount("staff", "Staff wallet", { "CNY" });
    staff.purpose = "employee";
    staff.returnAccountID = "cash";
    Account old = importAccount("old", "Bank", { "CNY" });
    old.archived = true;
    s.accounts = { cash, bank, staff, old };
    QList<AccountGrant> grants;
    for (const Account &a : s.accounts)
        grants.append(AccountGrant{ a.id, kAllActions });
    me.accountGrants = grants;
    s.members = { me };
    s.categories = {
        importCategory("taxi", "expense", { { "zh-CN", "出租车" }, { "en-US", "Taxi" } }),
        importCategory("sales", "income", { { "zh-CN", "销售" }, { "en-US", "Sales" } }),
    };
    return s;
}

// A valid expense row of importCompany().
inline const char *const kTaxiRow = "2024-03-01,expense,Cash,CNY,12.50,,Taxi,,,";

// A file of the current header followed by the given lines, each ended by CR LF.
inline QByteArray importFile(const QStringList &lines)
{
    QString text = QStringLiteral(
        "日期 Date,类型 Type,账户 Account,币种 Currency,金额 Amount,分类 Category,备注 Note,"
        "目标账户 Target Account,目标币种 Target Currency,目标金额 Target Amount\r\n");
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text.toUtf8();
}

} // namespace LedgerImportSamples

inline void PrintTo(const LedgerImportIssue &issue, std::ostream *os)
{
    *os << "(" << issue.line << ", " << issue.message().toStdString() << ")";
}
