/*
 * Supplies the shared ledger snapshots that the CSV render and export tests start from. Small
 * builders fill in fixed defaults, company() joins their results into one snapshot with linked
 * records, and companyAsClerk() switches the current member. Each call returns a new value, so a
 * test may edit its snapshot without touching another's. Tests address accounts, members,
 * categories and transactions by position, and fixtures hold the rendered values, so both order
 * and content matter.
 */
#pragma once

#include "model/LedgerSnapshot.h"

#include <QByteArray>
#include <QString>

// Small companies for the CSV tests, built in code so each test can change one thing.
namespace CsvTestData {

inline LedgerLeg leg(const QString &account, const QString &currency, qint64 amount)
{
    return LedgerLeg{ account, currency, amount };
}

// The creation time is always 09:30 UTC on the record's own date, so it needs no argument and
// stays the same from run to run.
inline LedgerTransaction record(const QString &id, const QString &kind, const QString &date,
                                QList<LedgerLeg> legs, const QString &member = "mem_owner")
{
    LedgerTransaction t;
    t.id = id;
    t.kind = kind;
    t.date = date;
    t.createdAt = date + "T09:30:00Z";
    t.memberID = member;
    t.legs = std::move(legs);
    return t;
}

inline Account account(const QString &id, const QString &name, QList<QString> currencies)
{
    Account a;
    a.id = id;
    a.name = name;
    a.currencies = std::move(currencies);
    // Reads the member, not the parameter, which has been moved from. Each listed currency gets
    // the same opening balance.
    for (const QString &currency : a.currencies)
        a.balances.insert(currency, 100000);
    return a;
}

inline Member member(const QString &id, const QString &name, const QString &role)
{
    Member m;
    m.id = id;
    // Derived from the member id: "mem_clerk" gives "usr_mem_clerk", which the authorization test
    // expects.
    m.userID = "usr_" + id;
    m.name = name;
    m.role = role;
    m.locale = "en-US";
    m.active = true;
    return m;
}

inline Category category(const QString &id, const QString &kind, QMap<QString, QString> names)
{
    Category c;
    c.id = id;
    c.kind = kind;
    c.names = std::move(names);
    return c;
}

inline Attachment attachment(const QString &id, const QString &name,
                             std::optional<QString> transactionID)
{
    Attachment a;
    a.id = id;
    a.name = name;
    a.transactionID = std::move(transactionID);
    a.mime = "image/jpeg";
    a.byteCount = 2048;
    a.createdAt = "2025-03-01T10:00:00Z";
    return a;
}

// An owner who sees everything, an employee with a grant on the cash box only, three accounts
// (one archived) in four currencies, and records of every shape the ledger file must write.
inline LedgerSnapshot company()
{
    LedgerSnapshot s;
    s.company.id = "cmp_1";
    s.company.name = "Brinvale Trading";
    s.company.createdAt = "2025-01-01T00:00:00Z";

    const Member owner = member("mem_owner", "Ana Lestari", "owner");
    Member clerk = member("mem_clerk", "Budi", "employee");
    clerk.permissions = QList<QString>{ "exportData" };
    // Only the cash box is granted, so legs on the bank and Tokyo accounts are hidden from the
    // clerk.
    clerk.accountGrants = QList<AccountGrant>{ AccountGrant{ "acc_cash", { "view", "expense" } } };
    // A copy: later edits to s.members do not reach currentMember, and the reverse. Tests rely on
    // this to change a member's listed name apart from the reader's rights.
    s.currentMember = owner;
    s.members = { owner, clerk };

    s.accounts = {
        account("acc_cash", "Cash box", { "USD", "CNY" }),
        account("acc_bank", "Bank \"Main\", Jakarta", { "USD", "VND" }),
        account("acc_tokyo", "Tokyo", { "JPY" }),
    };
    // Index 2 is the Tokyo account. It still has a leg in the exchange, so archived accounts
    // appear in exports too.
    s.accounts[2].archived = true;

    s.categories = {
        category("cat_meals", "expense",
                 { { "zh-CN", "餐饮" },
                   { "en-US", "Meals" },
                   { "id-ID", "Makan" },
                   { "vi-VN", "Ăn uống" } }),
        category("cat_sales", "income", { { "zh-CN", "销售收入" } }),
    };

    LedgerTransaction lunch
        = record("tx_01", "expense", "2025-03-01", { leg("acc_cash", "USD", -1250) });
    lunch.note = "Lunch with \"Acme\", team\nsecond line";
    lunch.categoryID = "cat_meals";
    // Listed out of id order, and the last id has no attachment in the snapshot.
    lunch.attachmentIDs = { "att_2", "att_1", "att_missing" };
    // Pairs with reversalOf on tx_05; the two legs of -1250 and 1250 cancel out.
    lunch.reversedBy = "tx_05";

    LedgerTransaction sale
        = record("tx_02", "income", "2025-03-02", { leg("acc_bank", "VND", 1500000) }, "mem_clerk");
    sale.note = "=HYPERLINK(\"x\")";
    sale.categoryID = "cat_sales";

    // One leg on each side of the clerk's grant: the clerk sees the -5000 on the cash box and not
    // the 5000 at the bank.
    LedgerTransaction transfer
        = record("tx_03", "transfer", "2025-03-03",
                 { leg("acc_cash", "USD", -5000), leg("acc_bank", "USD", 5000) });
    transfer.transferPurpose = "funding";

    LedgerTransaction exchange
        = record("tx_04", "exchange", "2025-03-04",
                 { leg("acc_tokyo", "JPY", -1000), leg("acc_cash", "CNY", 4750) });
    exchange.note = "  @yen";

    LedgerTransaction reversal
        = record("tx_05", "reversal", "2025-03-05", { leg("acc_cash", "USD", 1250) });
    reversal.reversalOf = "tx_01";
    reversal.note = "wrong day";

    LedgerTransaction refund
        = record("tx_06", "refund", "2025-03-06", { leg("acc_cash", "CNY", -5) });
    // Points at the exchange, so hiding that record also strips this link and the category from
    // the refund's row.
    refund.originalTransactionID = "tx_04";
    refund.categoryID = "cat_meals";
    refund.externalReference = "+62 811";
    refund.distributionKind = "payment";
    refund.participantName = "Ana";
    refund.dividendMovementID = "dmv_1";
    refund.capitalContributionID = "cap_1";

    // Without legs there is no row to write for this record.
    const LedgerTransaction empty = record("tx_07", "opening", "2025-03-07", {});

    // Position matters: tests edit index 0 as the lunch, 3 as the exchange and 5 as the refund.
    s.transactions = { lunch, sale, transfer, exchange, reversal, refund, empty };
    s.attachments = {
        attachment("att_1", "receipt b.jpg", "tx_01"),
        attachment("att_2", "Receipt A; scan.pdf", "tx_01"),
    };
    return s;
}

// The same company seen by the employee with the cash-box grant.
inline LedgerSnapshot companyAsClerk()
{
    LedgerSnapshot s = company();
    // Index 1 is the clerk; the records themselves stay complete, and the hiding is left to the
    // code under test.
    s.currentMember = s.members[1];
    return s;
}

} // namespace CsvTestData
