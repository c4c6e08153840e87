#pragma once

#include "books/CapitalSummary.h"
#include "books/DividendSummary.h"
#include "model/CapitalState.h"
#include "model/DividendState.h"

#include <QList>
#include <QString>

#include <optional>

class LedgerStore;

// What the participant panel of the capital page shows of one participant in one currency, up to
// a day, from the store alone.
class CapitalPersonFigures
{
public:
    // An absent `throughDay` means today (the ledger clock).
    CapitalPersonFigures(const LedgerStore &store, const QString &participantID,
                         const QString &currency, const std::optional<QString> &throughDay);

    [[nodiscard]] const QString &pageDay() const { return m_pageDay; }
    // None without the capital right, a snapshot, a capital book or that participant.
    [[nodiscard]] const std::optional<CapitalParticipant> &person() const { return m_person; }
    // The participant's records of the currency dated up to the page day, latest recording
    // first; equal recording times keep the book's order.
    [[nodiscard]] const QList<CapitalContribution> &records() const { return m_records; }
    [[nodiscard]] std::optional<qint64> recordedMinor() const;
    [[nodiscard]] bool historyMissing() const;
    // The share in force at the page day, or the "Not set" text.
    [[nodiscard]] QString ownershipText(const QString &locale) const;

    // The dividend block: shown only with the dividend right and a dividend participant of the
    // same id.
    [[nodiscard]] bool showsDividends() const { return m_dividendPerson.has_value(); }
    [[nodiscard]] std::optional<qint64> dividendRatioBps() const;
    [[nodiscard]] const std::optional<DividendParticipantSummary> &dividendLine() const
    {
        return m_dividendLine;
    }

private:
    QString m_participantID;
    QString m_pageDay;
    std::optional<CapitalParticipant> m_person;
    QList<CapitalContribution> m_records;
    std::optional<CapitalParticipantSummary> m_capitalLine;
    bool m_hasSummary = false;
    bool m_historyKnown = false;
    std::optional<DividendParticipant> m_dividendPerson;
    std::optional<DividendParticipantSummary> m_dividendLine;
};
