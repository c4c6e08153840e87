#pragma once

#include "period/LedgerFlowDirection.h"
#include "period/LedgerMonth.h"
#include "period/LedgerPeriod.h"

#include <QList>
#include <QString>

#include <optional>

struct Account;
struct LedgerActivityRoute;

// An inclusive range of day identifiers, compared as texts.
struct LedgerDateRange
{
    QString start;
    QString end;

    [[nodiscard]] bool contains(const QString &dayID) const
    {
        return start <= dayID && dayID <= end;
    }
    friend bool operator==(const LedgerDateRange &, const LedgerDateRange &) = default;
};

// What the ledger page is looking at. The workspace keeps it so the choices survive page
// switches and snapshot refreshes; only the ledger page interprets search, kind, receipt filter
// and flow.
struct LedgerBrowseState
{
    LedgerMonth month; // the current month when made
    std::optional<LedgerPeriod> selectedPeriod;
    QString accountID; // empty: every account
    QString currency; // empty: none chosen
    QString search;
    QString kind;
    QString receiptFilter;
    LedgerFlowDirection flow = LedgerFlowDirection::all;
    std::optional<LedgerDateRange> dateRange; // set when a route opened the ledger

    LedgerBrowseState();

    // The period chosen on the page, or else the month period of the range's start, of today
    // within the current month, or of the month's first day.
    [[nodiscard]] LedgerPeriod browsingPeriod() const;

    // Drops an account or currency filter that the listed accounts no longer carry. A state a
    // route opened keeps both: the route asked for exactly those records.
    void reconcile(const QList<Account> &accounts);

    // The ledger scoped to a route's figure: its currency, account and days from the period's
    // first day to the cut-off, every other filter cleared.
    void showActivity(const LedgerActivityRoute &route);
    // One account and currency in the current month, narrowed to a single day when one is given.
    void showAccount(const QString &accountID, const QString &currency,
                     const std::optional<QString> &day);
};

// What the summary page is looking at.
struct SummaryBrowseState
{
    LedgerPeriod period; // the month around now when made
    QString accountID;
    QString currency;

    SummaryBrowseState();

    // As for the ledger, always; the period is never touched.
    void reconcile(const QList<Account> &accounts);
};
