#include "books/CapitalSummary.h"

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
constexpr qint64 kShareTotal = 10000;
constexpr qsizetype kMaximumLines = 100;

[[noreturn]] void refuse()
{
    throw CapitalError(CapitalError::Kind::invalidState);
}

void require(bool condition)
{
    if (!condition)
        refuse();
}

qint64 guardedAdd(qint64 sum, qint64 amount)
{
    qint64 result = 0;
    if (__builtin_add_overflow(sum, amount, &result) || result > kExactLimit
        || result < -kExactLimit)
        throw CapitalError(CapitalError::Kind::amountOverflow);
    return result;
}

qint64 guardedSubtract(qint64 sum, qint64 amount)
{
    qint64 result = 0;
    if (__builtin_sub_overflow(sum, amount, &result) || result > kExactLimit
        || result < -kExactLimit)
        throw CapitalError(CapitalError::Kind::amountOverflow);
    return result;
}

template <class Record> bool idsDistinct(const QList<Record> &records)
{
    QSet<QString> seen;
    seen.reserve(records.size());
    for (const Record &record : records) {
        if (seen.contains(record.id))
            return false;
        seen.insert(record.id);
    }
    return true;
}

bool isSupportedCurrency(const QString &code)
{
    for (const CurrencyInfo &info : CurrencyInfo::supported()) {
        if (info.code == code)
            return true;
    }
    return false;
}

bool amountInBounds(qint64 amount, qint64 lowest)
{
    return amount >= lowest && amount <= Money::maximumMinor;
}

void verifyContributions(const QList<const CapitalContribution *> &contributions,
                         const QHash<QString, const CapitalContribution *> &byID,
                         const QSet<QString> &participantIDs)
{
    for (const CapitalContribution *c : contributions) {
        require(!c->id.isEmpty());
        require(participantIDs.contains(c->participantID));
        require(CapitalMath::validDay(c->date));
        require(amountInBounds(c->amountMinor, 1));
    }
    // Pairing rules come after every date was checked, so the date comparisons are in
    // calendar order.
    for (const CapitalContribution *c : contributions) {
        if (c->reversalOf) {
            require(!c->reversedBy);
            const CapitalContribution *original = byID.value(*c->reversalOf);
            require(original != nullptr);
            require(!original->reversalOf);
            require(original->reversedBy == c->id);
            require(original->participantID == c->participantID);
            require(original->amountMinor == c->amountMinor);
            require(c->date >= original->date);
        } else if (c->reversedBy) {
            const CapitalContribution *reversal = byID.value(*c->reversedBy);
            require(reversal != nullptr);
            require(reversal->reversalOf == c->id);
            require(reversal->amountMinor == c->amountMinor);
            require(reversal->participantID == c->participantID);
            require(reversal->date >= c->date);
        }
    }
}

// Verifies the baselines of the currency and returns the one in force, if any.
const CapitalBaseline *verifyBaselines(const QList<const CapitalBaseline *> &baselines,
                                       const QList<const CapitalContribution *> &contributions,
                                       const QSet<QString> &participantIDs,
                                       const std::optional<QString> &throughDay)
{
    const CapitalBaseline *inForce = nullptr;
    const CapitalBaseline *previous = nullptr;
    for (const CapitalBaseline *baseline : baselines) {
        require(!baseline->id.isEmpty());
        require(CapitalMath::validDay(baseline->date));
        require(CapitalMath::validDay(baseline->throughDate));
        require(baseline->date >= baseline->throughDate);
        require(baseline->entries.size() <= kMaximumLines);
        QSet<QString> entryParticipants;
        qint64 sum = 0;
        for (const CapitalAmountLine &entry : baseline->entries) {
            require(!entryParticipants.contains(entry.participantID));
            entryParticipants.insert(entry.participantID);
            require(participantIDs.contains(entry.participantID));
            require(amountInBounds(entry.amountMinor, 0));
        }
        for (const CapitalContribution *c : contributions)
            require(c->date > baseline->throughDate);
        for (const CapitalAmountLine &entry : baseline->entries)
            sum = guardedAdd(sum, entry.amountMinor);
        require(sum <= Money::maximumMinor);
        if (previous == nullptr) {
            require(!baseline->replacesID);
        } else {
            require(baseline->replacesID == previous->id);
            require(baseline->throughDate == previous->throughDate);
            require(baseline->date >= previous->date);
        }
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
        require(!version.id.isEmpty());
        require(CapitalMath::validDay(version.date));
        require(!version.entries.isEmpty() && version.entries.size() <= kMaximumLines);
        QSet<QString> lineParticipants;
        qint64 total = 0;
        for (const CapitalOwnershipLine &line : version.entries) {
            require(!lineParticipants.contains(line.participantID));
            lineParticipants.insert(line.participantID);
            require(participantIDs.contains(line.participantID));
            require(line.ownershipBps >= 0 && line.ownershipBps <= kShareTotal);
            total += line.ownershipBps; // at most 100 lines of at most 10000
        }
        require(total == kShareTotal);
        if (previous != nullptr)
            require(version.date >= previous->date);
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
    require(isSupportedCurrency(currency));
    require(!fromDay || CapitalMath::validDay(*fromDay));
    require(!throughDay || CapitalMath::validDay(*throughDay));
    require(!fromDay || !throughDay || *throughDay >= *fromDay);

    // Identities over the whole book; every lookup below relies on them.
    require(idsDistinct(state.participants));
    for (const CapitalParticipant &participant : state.participants)
        require(!participant.id.isEmpty());
    require(idsDistinct(state.contributions));
    require(idsDistinct(state.baselines));
    require(idsDistinct(state.ownershipVersions));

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
            row.ownershipBps = 0;
            for (const CapitalOwnershipLine &line : version->entries) {
                if (line.participantID == participant.id)
                    row.ownershipBps = line.ownershipBps;
            }
        }
        rowOf.insert(participant.id, m_participants.size());
        m_participants.append(row);
    }

    // Accumulation, in book order: the partial sums are checked in that order.
    for (const CapitalContribution *c : contributions) {
        if (throughDay && c->date > *throughDay)
            continue;
        CapitalParticipantSummary &row = m_participants[rowOf.value(c->participantID)];
        const bool inRange = !fromDay || c->date >= *fromDay;
        // A reversal carries the positive amount; it is subtracted, never negated.
        if (c->reversalOf) {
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
        if (row.recordedMinor > Money::maximumMinor)
            throw CapitalError(CapitalError::Kind::amountOverflow);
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
