/*
 * Computes the capital figures of one currency by verifying the book and then replaying it. The
 * constructor drives everything: it checks the arguments and ids, filters contributions and
 * baselines by currency, and lets the verify helpers test the records and pick the baseline and
 * ownership version in force on the end day. It then starts one row per participant from the
 * baseline and applies the contributions to the rows. Verification has to come first, because the
 * accumulation looks up rows without testing the ids again. The helpers work on pointers into the
 * caller's state, while the finished summary holds copies.
 */
#include "books/CapitalSummary.h"

#include "books/BookChecks.h"
#include "books/CapitalMath.h"
#include "model/CapitalError.h"
#include "money/CurrencyInfo.h"
#include "money/Money.h"

#include <QHash>
#include <QSet>

namespace {

// Running sums stay within the integers a double holds exactly, so figures that travel on to
// charts or exports never lose a unit.
constexpr qint64 kExactLimit = 9'007'199'254'740'991;
// Shares are in basis points, so 10000 is the whole and 2500 is a quarter.
constexpr qint64 kShareTotal = 10000;
// Caps both the entries of a baseline and the lines of an ownership version.
constexpr qsizetype kMaximumShareLines = 100;

[[noreturn]] void refuseState()
{
    throw CapitalError(CapitalError::Kind::invalidState);
}

void requireState(bool condition)
{
    if (!condition)
        refuseState();
}

qint64 guardedAdd(qint64 sum, qint64 amount)
{
    qint64 result = 0;
    // The builtin catches a sum that leaves 64 bits; the comparisons then apply the narrower limit
    // on both sides, since a period figure may be negative.
    if (__builtin_add_overflow(sum, amount, &result) || result > kExactLimit
        || result < -kExactLimit)
        throw CapitalError(CapitalError::Kind::amountOverflow);
    return result;
}

// Takes the amount as it stands instead of adding its negative, because the lowest qint64 has no
// positive counterpart.
qint64 guardedSubtract(qint64 sum, qint64 amount)
{
    qint64 result = 0;
    if (__builtin_sub_overflow(sum, amount, &result) || result > kExactLimit
        || result < -kExactLimit)
        throw CapitalError(CapitalError::Kind::amountOverflow);
    return result;
}

// byID holds the contributions of one currency, so a link to a record in another currency fails as
// not found.
void verifyContributions(const QList<const CapitalContribution *> &contributions,
                         const QHash<QString, const CapitalContribution *> &byID,
                         const QSet<QString> &participantIDs)
{
    for (const CapitalContribution *c : contributions) {
        requireState(!c->id.isEmpty());
        requireState(participantIDs.contains(c->participantID));
        requireState(CapitalMath::validDay(c->date));
        requireState(BookChecks::amountInBounds(c->amountMinor, 1));
    }
    // Pairing rules come after every date was checked, so the date comparisons are in
    // calendar order.
    for (const CapitalContribution *c : contributions) {
        // A reversal and its original must name each other: if B has reversalOf A, then A must
        // have reversedBy B. A reversal can be neither reversed nor the target of another
        // reversal.
        if (c->reversalOf) {
            requireState(!c->reversedBy);
            // value() gives a null pointer for an unknown id, so the next check must stay ahead of
            // the dereferences.
            const CapitalContribution *original = byID.value(*c->reversalOf);
            requireState(original != nullptr);
            requireState(!original->reversalOf);
            requireState(original->reversedBy == c->id);
            requireState(original->participantID == c->participantID);
            requireState(original->amountMinor == c->amountMinor);
            // A reversal on the same day as its original is accepted.
            requireState(c->date >= original->date);
        } else if (c->reversedBy) {
            // The same pair seen from the original. This side is needed because an original may
            // name a reversal that does not exist or that points elsewhere, which the branch above
            // would not notice.
            const CapitalContribution *reversal = byID.value(*c->reversedBy);
            requireState(reversal != nullptr);
            requireState(reversal->reversalOf == c->id);
            requireState(reversal->amountMinor == c->amountMinor);
            requireState(reversal->participantID == c->participantID);
            requireState(reversal->date >= c->date);
        }
    }
}

// Verifies the baselines of the currency and returns the one in force, if any.
const CapitalBaseline *verifyBaselines(const QList<const CapitalBaseline *> &baselines,
                                       const QList<const CapitalContribution *> &contributions,
                                       const QSet<QString> &participantIDs,
                                       const std::optional<QString> &throughDay)
{
    // previous follows the whole chain, while inForce stops moving at the end day. Later baselines
    // are still verified, so a broken one refuses an earlier summary too.
    const CapitalBaseline *inForce = nullptr;
    const CapitalBaseline *previous = nullptr;
    for (const CapitalBaseline *baseline : baselines) {
        requireState(!baseline->id.isEmpty());
        requireState(CapitalMath::validDay(baseline->date));
        requireState(CapitalMath::validDay(baseline->throughDate));
        requireState(baseline->date >= baseline->throughDate);
        // An empty list is allowed here, unlike in an ownership version; each participant then
        // starts from 0.
        requireState(baseline->entries.size() <= kMaximumShareLines);
        QSet<QString> entryParticipants;
        qint64 sum = 0;
        for (const CapitalAmountLine &entry : baseline->entries) {
            requireState(!entryParticipants.contains(entry.participantID));
            entryParticipants.insert(entry.participantID);
            requireState(participantIDs.contains(entry.participantID));
            requireState(BookChecks::amountInBounds(entry.amountMinor, 0));
        }
        // The baseline already covers the days up to throughDate, so a contribution on or before
        // it would be counted twice. With a throughDate of 2024-03-31 the first day accepted is
        // 2024-04-01.
        for (const CapitalContribution *c : contributions)
            requireState(c->date > baseline->throughDate);
        for (const CapitalAmountLine &entry : baseline->entries)
            sum = guardedAdd(sum, entry.amountMinor);
        requireState(sum <= Money::maximumMinor);
        // Baselines form a single chain in book order: the first replaces nothing, and each later
        // one names its direct predecessor, keeps the same throughDate and is not dated earlier.
        if (previous == nullptr) {
            requireState(!baseline->replacesID);
        } else {
            requireState(baseline->replacesID == previous->id);
            requireState(baseline->throughDate == previous->throughDate);
            requireState(baseline->date >= previous->date);
        }
        // Dates never go backwards along the chain, so the last match is the latest baseline; of
        // two on the same day, the later in the book wins.
        if (!throughDay || (baseline->date <= *throughDay && baseline->throughDate <= *throughDay))
            inForce = baseline;
        previous = baseline;
    }
    return inForce;
}

// Verifies every ownership version of the book and returns the one in force, if any.
const CapitalOwnershipVersion *verifyOwnership(const QList<CapitalOwnershipVersion> &versions,
                                               const QSet<QString> &participantIDs,
                                               const std::optional<QString> &throughDay)
{
    const CapitalOwnershipVersion *inForce = nullptr;
    const CapitalOwnershipVersion *previous = nullptr;
    for (const CapitalOwnershipVersion &version : versions) {
        requireState(!version.id.isEmpty());
        requireState(CapitalMath::validDay(version.date));
        requireState(!version.entries.isEmpty() && version.entries.size() <= kMaximumShareLines);
        QSet<QString> lineParticipants;
        qint64 total = 0;
        for (const CapitalOwnershipLine &line : version.entries) {
            requireState(!lineParticipants.contains(line.participantID));
            lineParticipants.insert(line.participantID);
            requireState(participantIDs.contains(line.participantID));
            requireState(line.ownershipBps >= 0 && line.ownershipBps <= kShareTotal);
            total += line.ownershipBps; // at most 100 lines of at most 10000
        }
        // Lines of 5000, 3000 and 2000 pass; three lines of 3333 add up to 9999 and are refused.
        requireState(total == kShareTotal);
        if (previous != nullptr)
            requireState(version.date >= previous->date);
        // As with baselines, the last match wins and the loop goes on so that later versions are
        // verified as well.
        if (!throughDay || version.date <= *throughDay)
            inForce = &version;
        previous = &version;
    }
    return inForce;
}

} // namespace

CapitalSummary::CapitalSummary(const CapitalState &state, const QString &currency,
                               const std::optional<QString> &fromDay,
                               const std::optional<QString> &throughDay)
{
    // Arguments.
    requireState(CurrencyInfo::isSupported(currency));
    requireState(!fromDay || CapitalMath::validDay(*fromDay));
    requireState(!throughDay || CapitalMath::validDay(*throughDay));
    // Runs after both days were validated, so the text comparison is a calendar comparison. Equal
    // days are allowed and give a range of one day.
    requireState(!fromDay || !throughDay || *throughDay >= *fromDay);

    // Identities over the whole book; every lookup below relies on them.
    requireState(BookChecks::idsDistinct(state.participants));
    for (const CapitalParticipant &participant : state.participants)
        requireState(!participant.id.isEmpty());
    // Ids must be distinct across all currencies, although the other rules for contributions and
    // baselines are checked for the requested currency alone.
    requireState(BookChecks::idsDistinct(state.contributions));
    requireState(BookChecks::idsDistinct(state.baselines));
    requireState(BookChecks::idsDistinct(state.ownershipVersions));

    QSet<QString> participantIDs;
    for (const CapitalParticipant &participant : state.participants)
        participantIDs.insert(participant.id);

    QList<const CapitalContribution *> contributions;
    QHash<QString, const CapitalContribution *> contributionsByID;
    for (const CapitalContribution &c : state.contributions) {
        if (c.currency == currency) {
            contributions.append(&c);
            contributionsByID.insert(c.id, &c);
        }
    }
    verifyContributions(contributions, contributionsByID, participantIDs);

    QList<const CapitalBaseline *> baselines;
    for (const CapitalBaseline &baseline : state.baselines) {
        if (baseline.currency == currency)
            baselines.append(&baseline);
    }
    const CapitalBaseline *baseline
        = verifyBaselines(baselines, contributions, participantIDs, throughDay);
    const CapitalOwnershipVersion *version
        = verifyOwnership(state.ownershipVersions, participantIDs, throughDay);

    // Rows.
    QHash<QString, qsizetype> rowOf;
    m_participants.reserve(state.participants.size());
    for (const CapitalParticipant &participant : state.participants) {
        CapitalParticipantSummary row;
        row.participantID = participant.id;
        row.name = participant.name;
        if (baseline != nullptr) {
            for (const CapitalAmountLine &entry : baseline->entries) {
                if (entry.participantID == participant.id)
                    row.recordedMinor = entry.amountMinor;
            }
        }
        if (version != nullptr) {
            // Set before the search, so a participant without a line in the version shows 0, while
            // an absent value means that no version is in force.
            row.ownershipBps = 0;
            for (const CapitalOwnershipLine &line : version->entries) {
                if (line.participantID == participant.id)
                    row.ownershipBps = line.ownershipBps;
            }
        }
        // The size before the append is the index the new row is about to get.
        rowOf.insert(participant.id, m_participants.size());
        m_participants.append(row);
    }

    // Accumulation, in book order: the partial sums are checked in that order.
    for (const CapitalContribution *c : contributions) {
        // Skips instead of stopping, because contributions are not required to be in date order.
        if (throughDay && c->date > *throughDay)
            continue;
        // value() would return 0, the first row, for an unknown id; verifyContributions has
        // already refused such a contribution.
        CapitalParticipantSummary &row = m_participants[rowOf.value(c->participantID)];
        const bool inRange = !fromDay || c->date >= *fromDay;
        // A reversal carries the positive amount; it is subtracted, never negated.
        if (c->reversalOf) {
            // With 500 contributed in March and reversed in April, a summary for April alone has a
            // net recorded change of 0 and a period figure of -500.
            row.recordedMinor = guardedSubtract(row.recordedMinor, c->amountMinor);
            if (inRange)
                row.periodMinor = guardedSubtract(row.periodMinor, c->amountMinor);
        } else {
            row.recordedMinor = guardedAdd(row.recordedMinor, c->amountMinor);
            if (inRange)
                row.periodMinor = guardedAdd(row.periodMinor, c->amountMinor);
        }
    }

    m_historyKnown = baseline != nullptr;
    for (CapitalParticipantSummary &row : m_participants) {
        // The business maximum applies to final figures, so partial sums may pass it within the
        // exact limit. No lower bound is tested: the original of a counted reversal is dated no
        // later, so it is counted too and the pair nets to zero.
        if (row.recordedMinor > Money::maximumMinor)
            throw CapitalError(CapitalError::Kind::amountOverflow);
        // Without a baseline the total stays absent, as the recorded sum then covers the
        // contributions alone.
        if (m_historyKnown)
            row.totalMinor = row.recordedMinor;
        m_recordedMinor = guardedAdd(m_recordedMinor, row.recordedMinor);
        m_periodMinor = guardedAdd(m_periodMinor, row.periodMinor);
    }
    if (m_recordedMinor > Money::maximumMinor)
        throw CapitalError(CapitalError::Kind::amountOverflow);
    if (m_historyKnown)
        m_totalMinor = m_recordedMinor;
    m_currency = currency;
    if (version != nullptr)
        m_ownershipVersion = *version;
}
