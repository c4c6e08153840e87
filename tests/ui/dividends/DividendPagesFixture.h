#pragma once

// A small, consistent dividend book shared by the dividend page tests of this folder: two
// participants in CNY, one allocation (2026-02) paid to Ana and set off against Budi's advance.

#include "model/LedgerSnapshot.h"
#include "support/BookBuilders.h"

#include <QString>

inline DividendMovement dividendPagesMovement(const char *id, const char *kind,
                                              const char *participant, qint64 amount,
                                              const char *date, const char *createdAt)
{
    return BookBuilders::movement(id, kind, participant, "CNY", amount, date,
                                  QString::fromLatin1(createdAt));
}

inline DividendState dividendPagesBook()
{
    DividendState book;
    book.participants = { { "p1", "Ana", QStringLiteral("m1"), 6000, false },
                          { "p2", "Budi", std::nullopt, 4000, false } };
    book.batches
        = { BookBuilders::batch("b1", "2026-02", "CNY", 10000, "2026-02-10", "2026-02-10T08:00:00Z",
                                { { "p1", "Ana", 6000, 6000 }, { "p2", "Budi", 4000, 4000 } }) };

    DividendMovement advance
        = dividendPagesMovement("a1", "advance", "p2", 3000, "2026-01-05", "2026-01-05T09:00:00Z");
    advance.transactionID = "t-a1";
    DividendMovement payment = dividendPagesMovement("pay1", "payment", "p1", 6000, "2026-03-02",
                                                     "2026-03-02T09:00:00Z");
    payment.batchID = "b1";
    payment.transactionID = "t-pay1";
    DividendMovement application = dividendPagesMovement("ap1", "application", "p2", 1000,
                                                         "2026-03-03", "2026-03-03T09:00:00Z");
    application.batchID = "b1";
    application.advanceID = "a1";
    book.movements = { advance, payment, application };
    book.currencies = QList<QString>{ "CNY" };
    return book;
}

// A ledger record of a dividend movement on one account.
inline LedgerTransaction dividendPagesRecord(const char *id, const char *accountID, qint64 amount)
{
    LedgerTransaction t;
    t.id = QString::fromLatin1(id);
    t.kind = QStringLiteral("distribution");
    t.legs = { { QString::fromLatin1(accountID), QStringLiteral("CNY"), amount } };
    return t;
}

// An owner holding every company right of company c1 holding the book, with the ledger records of
// the advance and the payment on the cash account.
inline LedgerSnapshot dividendPagesSnapshot()
{
    LedgerSnapshot s;
    s.company.id = "c1";
    s.currentMember.id = "m1";
    s.currentMember.role = "owner";
    s.currentMember.active = true;
    s.currentMember.permissions
        = QList<QString>{ "manageCompany",   "viewCompany",      "viewDividends",  "postDividends",
                          "settleDividends", "correctDividends", "exportDividends" };
    Account cash;
    cash.id = "cash";
    cash.currencies = { "CNY" };
    s.accounts = { cash };
    s.transactions = { dividendPagesRecord("t-a1", "cash", -3000),
                       dividendPagesRecord("t-pay1", "cash", -6000) };
    s.dividends = dividendPagesBook();
    return s;
}

// A member whose rights are the given company words and, on the cash account, the given actions.
inline Member dividendPagesMember(QList<QString> permissions, QList<QString> cashActions)
{
    Member m;
    m.id = "m2";
    m.role = "member";
    m.active = true;
    m.permissions = std::move(permissions);
    m.accountGrants = QList<AccountGrant>{ { QStringLiteral("cash"), std::move(cashActions) } };
    return m;
}
