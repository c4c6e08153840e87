#pragma once

#include "model/CapitalState.h"

#include <QList>
#include <QString>

#include <optional>

// The capital figures of one participant in one currency.
struct CapitalParticipantSummary
{
    QString participantID;
    QString name; // from the participant record, not the name stored on contributions
    qint64 recordedMinor = 0; // baseline in force plus contributions less reversals to the end day
    std::optional<qint64> totalMinor; // recordedMinor when a baseline is in force
    qint64 periodMinor = 0; // contributions less reversals within the range; may be negative
    std::optional<qint64> ownershipBps; // share in the version in force; absent without one

    friend bool operator==(const CapitalParticipantSummary &, const CapitalParticipantSummary &)
        = default;
};

// The capital figures of one currency over an optional range of days, computed from the whole
// capital book. The book is verified first: a single broken rule anywhere refuses the summary,
// so a page shows no figures rather than wrong ones.
class CapitalSummary
{
public:
    // Throws CapitalError: invalidState for an unsupported currency, a bad day range or an
    // inconsistent book; amountOverflow for a sum out of range.
    CapitalSummary(const CapitalState &state, const QString &currency,
                   const std::optional<QString> &fromDay = std::nullopt,
                   const std::optional<QString> &throughDay = std::nullopt);

    // One row per participant of the book, in book order, archived ones included.
    [[nodiscard]] const QList<CapitalParticipantSummary> &participants() const
    {
        return m_participants;
    }
    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] qint64 recordedMinor() const { return m_recordedMinor; }
    [[nodiscard]] std::optional<qint64> totalMinor() const { return m_totalMinor; }
    [[nodiscard]] qint64 periodMinor() const { return m_periodMinor; }
    // A baseline of the currency is in force on the end day.
    [[nodiscard]] bool historyKnown() const { return m_historyKnown; }
    // The ownership split in force on the end day.
    [[nodiscard]] const std::optional<CapitalOwnershipVersion> &ownershipVersion() const
    {
        return m_ownershipVersion;
    }

    friend bool operator==(const CapitalSummary &, const CapitalSummary &) = default;

private:
    QList<CapitalParticipantSummary> m_participants;
    QString m_currency;
    qint64 m_recordedMinor = 0;
    std::optional<qint64> m_totalMinor;
    qint64 m_periodMinor = 0;
    bool m_historyKnown = false;
    std::optional<CapitalOwnershipVersion> m_ownershipVersion;
};
