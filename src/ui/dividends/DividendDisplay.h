#pragma once

#include "model/DividendCommand.h"
#include "model/DividendState.h"
#include "model/LedgerSnapshot.h"
#include "period/LedgerPeriod.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <exception>
#include <optional>
#include <utility>

// The request to open the dividend action form for one action. A fresh id per route, so a route
// prepared again for the same action and record still presents a fresh form.
struct DividendActionRoute
{
    QUuid id = QUuid::createUuid();
    QString action{}; // "allocate", "advance", "pay", "apply", "cancelBatch", "return", "reverse"
    QString participantID{};
    QString batchID{};
    QString advanceID{};
    QString movementID{};
    QString currency{};
};

// The time scope of the dividends page.
enum class DividendTimeScope { month, year, all };

namespace DividendTimeScopes {
// month, year, all.
[[nodiscard]] const QList<DividendTimeScope> &allCases();
[[nodiscard]] QString rawValue(DividendTimeScope scope);
[[nodiscard]] std::optional<DividendTimeScope> fromRawValue(const QString &raw);

// The from and through days of a scope: the calendar month or year holding the period's anchor
// day, cut at today; `all` has no from day. The through day never lies after today.
[[nodiscard]] std::pair<std::optional<QString>, QString>
bounds(DividendTimeScope scope, const LedgerPeriod &period, const QDateTime &now);
} // namespace DividendTimeScopes

// Display rules shared by every dividend page and editor, and by the capital form.
namespace DividendDisplay {

// Whether a failed write may still have reached the service: a cancellation, a failure of the
// exchange itself ("NETWORK", "INVALID_RESPONSE") or any answer of status 500 or more.
[[nodiscard]] bool isUncertain(const std::exception_ptr &failure);

// The currencies the dividend pages offer, ascending and each once: the book's own list when it
// carries one; otherwise those of every account, allocation and movement.
[[nodiscard]] QList<QString> currencies(const LedgerSnapshot &snapshot);

// The account of a held command, when the member may still view dividends and that account.
[[nodiscard]] std::optional<Account> pendingAccount(const DividendCommand &command,
                                                    const LedgerSnapshot &snapshot);

// The position as of today (LedgerClock), in total or of one participant; none when the book of
// the currency cannot be summed or the participant has no entry.
[[nodiscard]] std::optional<qint64> outstanding(const DividendState &state, const QString &currency,
                                                const std::optional<QString> &participantID);
[[nodiscard]] std::optional<qint64> advances(const DividendState &state, const QString &currency,
                                             const std::optional<QString> &participantID);

} // namespace DividendDisplay

// What an "allocate" command would book, line by line.
struct DividendAllocationPreview
{
    DividendCommand command;
    QList<DividendLine> lines;

    // Throws DividendError: invalidState for a command that is not a complete allocation, or the
    // calculator's own failure.
    DividendAllocationPreview(DividendCommand command,
                              const QList<DividendParticipant> &participants);

    friend bool operator==(const DividendAllocationPreview &, const DividendAllocationPreview &)
        = default;
};
