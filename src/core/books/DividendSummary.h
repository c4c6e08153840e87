#pragma once

#include "books/DividendBook.h"
#include "model/DividendState.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The dividend figures of one participant in one currency. Flows (paid, returned, net paid)
// count the movements dated inside the range; positions (settled, unpaid, advance) are taken
// from the book as of the range's last day.
struct DividendParticipantSummary
{
    QString participantID;
    QString name;
    qint64 paidMinor = 0; // advances and payments less their reversals, dated in the range
    qint64 returnedMinor = 0; // returns less their reversals, dated in the range
    qint64 netPaidMinor = 0;
    qint64 settledMinor = 0; // paid plus set off, over the lines counted at the end
    qint64 unpaidMinor = 0;
    qint64 advanceMinor = 0; // open remainder of the advances in force at the end

    [[nodiscard]] const QString &id() const { return participantID; }
    friend bool operator==(const DividendParticipantSummary &, const DividendParticipantSummary &)
        = default;
};

// The dividend figures of every participant and of the company for one currency and range.
struct DividendSummary
{
    QString currency;
    QList<DividendParticipantSummary> participants; // one per participant, in state order
    qint64 paidMinor = 0;
    qint64 returnedMinor = 0;
    qint64 netPaidMinor = 0;
    qint64 settledMinor = 0;
    qint64 unpaidMinor = 0;
    qint64 advanceMinor = 0;

    DividendSummary() = default;
    // Throws DividendError: invalidState for a bad range or an inconsistent book of the
    // currency, amountOverflow for a sum out of range. A missing first day leaves the range
    // open to the past; a missing last day open to the future, with positions of everything.
    DividendSummary(const DividendState &state, const QString &currency,
                    const std::optional<QString> &fromDay,
                    const std::optional<QString> &throughDay);
    // The same over the currency's records checked once for every replay of `state`
    // (DividendBook::records).
    DividendSummary(const DividendState &state,
                    const std::shared_ptr<const DividendBook::Records> &records,
                    const std::optional<QString> &fromDay,
                    const std::optional<QString> &throughDay);

    friend bool operator==(const DividendSummary &, const DividendSummary &) = default;

private:
    static void checkRange(const std::optional<QString> &fromDay,
                           const std::optional<QString> &throughDay);
    void add(const DividendState &state, const DividendBook &book,
             const std::optional<QString> &fromDay, const std::optional<QString> &throughDay);
};
