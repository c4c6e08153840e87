/*
 * Builds a whole LedgerSnapshot in memory from one pseudo-random engine with a fixed seed. `make`
 * fills the company, members, accounts and categories first, then the transactions with their
 * attachments, and links the lists by id strings such as acc_7. Every random value comes from that
 * one engine in program order, so adding, removing or moving a draw shifts the values after it.
 * Records are generated one after another, so a smaller `transactions` yields the first records of
 * a larger run.
 */
#pragma once

#include "model/LedgerSnapshot.h"

#include <random>

// The company the benchmarks measure against: 100,000 transactions (two legs each) over 50
// accounts, 12 members and 60 categories, generated the same way on every run.
namespace GeneratedSnapshot {

inline constexpr int kTransactions = 100'000;
inline constexpr int kAccounts = 50;
// Must not exceed kAccounts: member i refers to acc_i, which exists only for i below 50.
inline constexpr int kMembers = 12;
inline constexpr int kCategories = 60;

// Pads to 16 hex digits, the width of a full 64-bit draw, so ids with the same prefix are equally
// long: a draw of 255 becomes 00000000000000ff after the prefix.
inline QString hexID(const char *prefix, std::mt19937_64 &random)
{
    return QString::fromLatin1(prefix) + QString::number(random(), 16).rightJustified(16, u'0');
}

// `transactions` records; the other lists do not change with it.
inline LedgerSnapshot make(int transactions = kTransactions)
{
    // Repeated entries act as weights: three of the eight are expenses, two are income and the
    // rest appear once.
    static const char *const kinds[]
        = { "expense", "expense", "expense", "income", "income", "transfer", "exchange", "refund" };
    static const char *const currencies[] = { "IDR", "USD", "VND", "SGD", "CNY" };
    static const char *const notes[] = { "",
                                         "Sewa kantor bulan Maret",
                                         "打印纸和墨盒 (两箱)",
                                         "Tiền điện tháng 3 — chi nhánh Quận 1",
                                         "Client lunch with PT Maju Bersama, 4 pax",
                                         "Fuel and toll, Jakarta–Bandung trip",
                                         "Pembayaran invoice #INV-2025-0312",
                                         "Refund \"double charge\"\nsee bank statement" };
    // Local to the call, so the sequence restarts each time; an engine kept between calls would
    // give the second snapshot different values.
    std::mt19937_64 random(20261213);
    auto pick = [&](const auto &list) {
        return list[random() % std::size(list)];
    };
    // Stopping at day 28 keeps the date valid in every month, February included.
    auto day = [&] {
        return QStringLiteral("2025-%1-%2")
            .arg(1 + random() % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + random() % 28, 2, 10, QLatin1Char('0'));
    };

    LedgerSnapshot s;
    s.company = { "cmp_7f3a9c",
                  "PT Sinar Jaya Abadi",
                  { "ID", "SG" },
                  { "id-ID", "en-US" },
                  "2024-01-02T03:04:05Z" };
    for (int i = 0; i < kMembers; ++i) {
        Member m{ QStringLiteral("mem_%1").arg(i),
                  QStringLiteral("usr_%1").arg(1000 + i),
                  QStringLiteral("Anggota %1").arg(i),
                  QStringLiteral("staff%1@sinarjaya.co.id").arg(i),
                  i == 0 ? "owner" : "employee",
                  { QStringLiteral("acc_%1").arg(i) },
                  "id-ID",
                  true };
        if (i > 0)
            m.accountGrants = QList<AccountGrant>{ { QStringLiteral("acc_%1").arg(i),
                                                     { "view", "expense", "transferOut" } } };
        s.members.append(m);
    }
    s.currentMember = s.members[0];
    for (int i = 0; i < kAccounts; ++i) {
        Account a{ QStringLiteral("acc_%1").arg(i),
                   QStringLiteral("Rekening %1").arg(i),
                   { "IDR", "USD" } };
        // The USD draw is made signed before the subtraction, so balances can be negative: a draw
        // of 1,000,000 gives -4,000,000.
        a.balances = { { "IDR", qint64(random() % 50'000'000'000ull) },
                       { "USD", qint64(random() % 10'000'000ull) - 5'000'000 } };
        // Picks accounts 9, 19, 29, 39 and 49, operated by members 9, 7, 5, 3 and 1. Their return
        // account, acc_0, is not one of them.
        if (i % 10 == 9) {
            a.purpose = "employee";
            a.operatorMemberID = QStringLiteral("mem_%1").arg(i % kMembers);
            a.returnAccountID = "acc_0";
        }
        s.accounts.append(a);
    }
    for (int i = 0; i < kCategories; ++i) {
        Category c{ QStringLiteral("cat_%1").arg(i),
                    i < 45 ? "expense" : "income",
                    { { "zh-CN", QStringLiteral("类别 %1").arg(i) },
                      { "en-US", QStringLiteral("Category %1").arg(i) } },
                    "tag",
                    false };
        c.sortOrder = i;
        s.categories.append(c);
    }
    s.transactions.reserve(transactions);
    for (int i = 0; i < transactions; ++i) {
        LedgerTransaction t;
        t.id = hexID("txn_", random);
        t.kind = QString::fromLatin1(pick(kinds));
        t.date = day();
        t.note = QString::fromUtf8(pick(notes));
        t.createdAt = t.date
            + QStringLiteral("T%1:%2:07.412Z")
                  .arg(random() % 24, 2, 10, QLatin1Char('0'))
                  .arg(random() % 60, 2, 10, QLatin1Char('0'));
        t.memberID = QStringLiteral("mem_%1").arg(random() % kMembers);
        if (t.kind != QLatin1String("transfer"))
            t.categoryID = QStringLiteral("cat_%1").arg(random() % kCategories);
        const QString currency = QString::fromLatin1(pick(currencies));
        // At least 1, so neither leg is zero; the two legs carry it with opposite signs and sum to
        // zero.
        const qint64 amount = qint64(1 + random() % 900'000'000);
        t.legs = { { QStringLiteral("acc_%1").arg(random() % kAccounts), currency, -amount },
                   { QStringLiteral("acc_%1").arg(random() % kAccounts), currency, amount } };
        // True for about one record in ten. The record and the attachment hold each other's id,
        // and the attachment list therefore grows with `transactions`.
        if (random() % 10 == 0) {
            const QString attachment = hexID("att_", random);
            t.attachmentIDs.append(attachment);
            s.attachments.append({ attachment, t.id, "receipt.jpg", "image/jpeg",
                                   qint64(20'000 + random() % 2'000'000), t.createdAt });
        }
        if (t.kind == QLatin1String("refund"))
            t.externalReference = QStringLiteral("INV-%1").arg(random() % 100000);
        s.transactions.append(t);
    }
    return s;
}

} // namespace GeneratedSnapshot
