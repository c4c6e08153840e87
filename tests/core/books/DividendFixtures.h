#pragma once

#include "books/DividendError.h"
#include "model/DividendState.h"

#include <optional>
#include <tuple>
#include <utility>

// Small builders for dividend books in the tests of this folder.
namespace DividendFixtures {

inline DividendParticipant participant(const QString &id, bool archived = false)
{
    DividendParticipant p;
    p.id = id;
    p.name = "Name " + id;
    p.ratioBps = 5000;
    p.archived = archived;
    return p;
}

inline DividendBatch batch(const QString &id, qint64 amount, const QString &date,
                           const QList<std::tuple<QString, qint64, qint64>> &lines,
                           const QString &currency = "CNY")
{
    DividendBatch b;
    b.id = id;
    b.period = "2023";
    b.currency = currency;
    b.amountMinor = amount;
    b.date = date;
    b.createdAt = "2024-01-01T00:00:00Z";
    for (const auto &[participantID, ratio, lineAmount] : lines) {
        DividendLine line;
        line.participantID = participantID;
        line.participantName = participantID;
        line.ratioBps = ratio;
        line.amountMinor = lineAmount;
        b.lines.append(line);
    }
    return b;
}

inline DividendMovement movement(const QString &id, const QString &kind,
                                 const QString &participantID, qint64 amount, const QString &date,
                                 std::optional<QString> batchID = std::nullopt,
                                 std::optional<QString> advanceID = std::nullopt,
                                 const QString &currency = "CNY")
{
    DividendMovement m;
    m.id = id;
    m.kind = kind;
    m.participantID = participantID;
    m.currency = currency;
    m.amountMinor = amount;
    m.date = date;
    m.createdAt = "2024-01-01T00:00:00Z";
    m.batchID = std::move(batchID);
    m.advanceID = std::move(advanceID);
    return m;
}

// Appends a reversal of the movement with `id` and links the two.
inline void reverse(DividendState &state, const QString &id, const QString &reversalID,
                    const QString &date)
{
    for (DividendMovement &original : state.movements) {
        if (original.id != id)
            continue;
        DividendMovement reversal
            = movement(reversalID, "reversal", original.participantID, original.amountMinor, date,
                       std::nullopt, std::nullopt, original.currency);
        reversal.reversalOf = id;
        original.reversedBy = reversalID;
        state.movements.append(reversal);
        return;
    }
}

// Participants a and b; batch B1 of 1000 on 2024-01-10 (a 600, b 400); an advance of 300 to a
// on 2024-01-05, set off by 100 against B1 on 2024-01-20 and 50 of it returned on 2024-01-25;
// a payment of 200 to a on 2024-01-15; a payment of 400 to b on 2024-02-01 reversed on
// 2024-02-10; and one USD batch.
inline DividendState book()
{
    DividendState state;
    state.revision = 3;
    state.participants = { participant("a"), participant("b", true) };
    state.batches = {
        batch("B1", 1000, "2024-01-10", { { "a", 6000, 600 }, { "b", 4000, 400 } }),
        batch("U1", 10, "2024-01-10", { { "a", 10000, 10 } }, "USD"),
    };
    state.movements = {
        movement("adv1", "advance", "a", 300, "2024-01-05"),
        movement("pay1", "payment", "a", 200, "2024-01-15", "B1"),
        movement("app1", "application", "a", 100, "2024-01-20", "B1", "adv1"),
        movement("ret1", "return", "a", 50, "2024-01-25", std::nullopt, "adv1"),
        movement("pay2", "payment", "b", 400, "2024-02-01", "B1"),
    };
    reverse(state, "pay2", "rev2", "2024-02-10");
    return state;
}

// book() with the payment and the set-off against B1 reversed on 2024-03-05 and B1 cancelled on
// 2024-03-10.
inline DividendState cancelledBook()
{
    DividendState state = book();
    reverse(state, "pay1", "rp1", "2024-03-05");
    reverse(state, "app1", "ra1", "2024-03-05");
    state.batches[0].cancelled = true;
    state.batches[0].cancelledDate = "2024-03-10";
    return state;
}

template <class F> std::optional<DividendError::Code> failure(F &&run)
{
    try {
        run();
    } catch (const DividendError &error) {
        return error.code();
    }
    return std::nullopt;
}

} // namespace DividendFixtures
