/*
 * Splits a total by basis points in integer arithmetic, using the largest remainder method. After
 * checking the total, the shares and the participants, it gives each share its whole part and
 * notes the fraction cut off, then hands the missing units to the largest fractions. Lines stay in
 * share order because the ranking is done on a separate list of indexes.
 */
#include "books/DividendAllocationCalculator.h"

#include "books/DividendError.h"
#include "language/CodePointOrder.h"
#include "money/Money.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace DividendAllocationCalculator {

namespace {

constexpr qint64 kWhole = 10000;
constexpr qsizetype kMaximumShares = 100;

[[noreturn]] void fail(DividendError::Code code)
{
    throw DividendError(code);
}

} // namespace

QList<DividendLine> allocate(qint64 totalMinor, const QList<DividendShare> &shares,
                             const QList<DividendParticipant> &participants)
{
    if (totalMinor < 1 || totalMinor > Money::maximumMinor)
        fail(DividendError::Code::invalidAmount);
    if (shares.isEmpty() || shares.size() > kMaximumShares)
        fail(DividendError::Code::invalidShares);
    QSet<QString> shareIDs;
    for (const DividendShare &share : shares) {
        if (shareIDs.contains(share.participantID))
            fail(DividendError::Code::invalidShares);
        shareIDs.insert(share.participantID);
    }
    qint64 ratioSum = 0;
    for (const DividendShare &share : shares) {
        if (share.participantID.isEmpty() || share.ratioBps < 0 || share.ratioBps > kWhole)
            fail(DividendError::Code::invalidShares);
        ratioSum += share.ratioBps; // at most 100 ratios of at most 10000
    }
    if (ratioSum != kWhole)
        fail(DividendError::Code::invalidShares);

    // The pointers refer to the caller's list, which stays unchanged during the call.
    QHash<QString, const DividendParticipant *> byID;
    for (const DividendParticipant &participant : participants) {
        if (byID.contains(participant.id))
            fail(DividendError::Code::participantUnavailable);
        byID.insert(participant.id, &participant);
    }

    // total * b / 10000 split as q * b + r * b / 10000: with the bounds checked above q * b stays
    // below 10^13 and r * b below 10^8, so no product can overflow.
    const qint64 q = totalMinor / kWhole;
    // For a total of 10002 and ratios 3333, 3333 and 3334, q is 1 and r is 2. The bases equal the
    // ratios and add up to 10000, the fractions are 6666, 6666 and 6668, and two units are left
    // over. The third share gets one, and the smaller id of the other two gets the second.
    const qint64 r = totalMinor % kWhole;
    QList<DividendLine> lines;
    lines.reserve(shares.size());
    std::vector<qint64> fractions;
    fractions.reserve(size_t(shares.size()));
    qint64 allotted = 0;
    for (const DividendShare &share : shares) {
        const DividendParticipant *participant = byID.value(share.participantID);
        if (participant == nullptr || participant->archived)
            fail(DividendError::Code::participantUnavailable);
        const qint64 base = q * share.ratioBps + (r * share.ratioBps) / kWhole;
        // Kept as a whole number of ten-thousandths of a unit, so fractions compare exactly.
        fractions.push_back((r * share.ratioBps) % kWhole);
        allotted += base; // the bases never exceed the total
        DividendLine line;
        line.participantID = participant->id;
        line.participantName = participant->name;
        line.ratioBps = share.ratioBps;
        line.amountMinor = base;
        lines.append(line);
    }

    // Fewer units are left over than there are shares, since every fraction is below one unit.
    const qint64 leftOver = totalMinor - allotted;
    std::vector<qsizetype> order(size_t(shares.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (fractions[size_t(a)] != fractions[size_t(b)])
            return fractions[size_t(a)] > fractions[size_t(b)];
        // Ids are distinct, so no two shares rank equal and the result does not depend on how
        // std::sort treats ties.
        return codePointLess(shares[a].participantID, shares[b].participantID);
    });
    // A share with a ratio of 0 has a fraction of 0 and gets no unit, because more shares have a
    // nonzero fraction than there are units left.
    for (qint64 i = 0; i < leftOver; ++i)
        lines[order[size_t(i)]].amountMinor += 1;
    return lines;
}

} // namespace DividendAllocationCalculator
