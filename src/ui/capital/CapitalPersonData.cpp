/*
 * Gathers the figures of one participant's panel once, in the constructor, so that the accessors
 * only read what was stored. The work goes from the capital book to the dividend book, and a
 * missing right, snapshot or book ends it there with the later members left empty. The person, the
 * records and the summaries are looked up separately, so a summary that throws still leaves the
 * name and the records to show.
 */
#include "capital/CapitalPersonData.h"

#include "capital/CapitalActionFormModel.h"
#include "model/LedgerDay.h"
#include "period/LedgerClock.h"
#include "shared/CapitalCopy.h"
#include "store/LedgerStore.h"

#include <algorithm>

CapitalPersonFigures::CapitalPersonFigures(const LedgerStore &store, const QString &participantID,
                                           const QString &currency,
                                           const std::optional<QString> &throughDay)
    : m_participantID(participantID),
      m_pageDay(throughDay ? *throughDay
                           : LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone()))
{
    const std::optional<LedgerSnapshot> &snapshot = store.snapshot();
    if (!store.canViewCapital() || !snapshot || !snapshot->capital)
        return;
    const CapitalState &book = *snapshot->capital;
    for (const CapitalParticipant &p : book.participants) {
        if (p.id == participantID) {
            m_person = p;
            break;
        }
    }
    for (const CapitalContribution &c : book.contributions) {
        // The page day itself counts: with a page day of 2024-05-10 a record of that day stays and
        // one of 2024-05-11 is left out. The days are compared as text.
        if (c.participantID == participantID && c.currency == currency && !(m_pageDay < c.date))
            m_records.append(c);
    }
    std::stable_sort(m_records.begin(), m_records.end(),
                     [](const CapitalContribution &a, const CapitalContribution &b) {
                         return a.createdAt > b.createdAt;
                     });
    try {
        const CapitalSummary summary(book, currency, std::nullopt, m_pageDay);
        // Set only once the summary has been built, so that a throw above leaves it false and
        // historyMissing() true.
        m_hasSummary = true;
        m_historyKnown = summary.historyKnown();
        for (const CapitalParticipantSummary &line : summary.participants()) {
            if (line.participantID == participantID) {
                m_capitalLine = line;
                break;
            }
        }
    } catch (const std::exception &) {
        // Shown as missing figures; nothing the member could act on here.
    }
    // The capital figures are complete by now and stay in place when this returns.
    if (!store.canViewDividends() || !snapshot->dividends)
        return;
    for (const DividendParticipant &p : snapshot->dividends->participants) {
        if (p.id == participantID) {
            m_dividendPerson = p;
            break;
        }
    }
    if (!m_dividendPerson)
        return;
    // A throw here leaves the person set and the line empty, so the dividend block still appears,
    // with its ratio but without amounts.
    try {
        const DividendSummary summary(*snapshot->dividends, currency, std::nullopt, m_pageDay);
        for (const DividendParticipantSummary &line : summary.participants) {
            if (line.participantID == participantID) {
                m_dividendLine = line;
                break;
            }
        }
    } catch (const std::exception &) {
    }
}

std::optional<qint64> CapitalPersonFigures::recordedMinor() const
{
    if (!m_capitalLine)
        return std::nullopt;
    return m_capitalLine->recordedMinor;
}

bool CapitalPersonFigures::historyMissing() const
{
    return !m_hasSummary || !m_historyKnown;
}

QString CapitalPersonFigures::ownershipText(const QString &locale) const
{
    if (m_capitalLine && m_capitalLine->ownershipBps)
        return CapitalActionFormModel::percentText(*m_capitalLine->ownershipBps);
    return CapitalCopy::text(QStringLiteral("notSet"), locale);
}

std::optional<qint64> CapitalPersonFigures::dividendRatioBps() const
{
    if (!m_dividendPerson)
        return std::nullopt;
    return m_dividendPerson->ratioBps;
}
